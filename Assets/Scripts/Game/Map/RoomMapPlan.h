#pragma once
// What the pause screen's map draws, worked out from the level's rooms and doorways: the
// level the player is in (the rooms its doorways join; the warp leaves level 2 apart), each
// room's place on that level's grid, which rooms the player has entered, and the doorways of
// those rooms. A shut doorway counts against the rooms beside it that shut doors themselves
// (scripted rooms: wave rooms, switch rooms, one-way doors), or against both sides when neither
// does; a room is shut while any doorway counts against it, cleared otherwise.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

enum class ERoomMapMark { _NONE, _WAVE, _EXIT };

/// A room of the level: its object's name, centre (world units), what it is marked with, and
/// whether it has a script that shuts doors (a plain room never does).
struct SMapRoom {
    std::string _sName;
    eng::Vec2 _vCentre;
    ERoomMapMark _iMark = ERoomMapMark::_NONE;
    bool _bShutsDoors = false;
};

/// A doorway between two rooms, by name, and whether it is shut now.
struct SMapDoor {
    std::string _sRoomA, _sRoomB;
    bool _bShut = false;
};

/// An entered room on the grid (row 0 at the top, column 0 at the left).
struct SMapCell {
    std::string _sName;
    int _iRow = 0, _iCol = 0;
    bool _bCurrent = false;
    bool _bShut = false;
    ERoomMapMark _iMark = ERoomMapMark::_NONE;
};

/// A doorway in the wall on the right of (_bRightWall) or below cell (_iRow, _iCol).
struct SMapGap {
    int _iRow = 0, _iCol = 0;
    bool _bRightWall = true;
    bool _bShut = false;
};

struct SRoomMapPlan {
    int _iLevel = 0;  // 1 or 2; 0: the player is in no room of the level (nothing to draw)
    int _iRows = 0, _iCols = 0;
    std::vector<SMapCell> _aCells;
    std::vector<SMapGap> _aGaps;
};

/// The map of the level holding `sCurrent`, showing only the rooms of `entered`. Rooms that
/// do not sit on the level's grid of room-sized steps round to the nearest place.
SRoomMapPlan PlanRoomMap(const std::vector<SMapRoom>& aRooms, const std::vector<SMapDoor>& aDoors,
                         const std::set<std::string, std::less<>>& entered, std::string_view sCurrent);
