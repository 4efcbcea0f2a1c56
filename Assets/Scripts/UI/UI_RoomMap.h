#pragma once
// The map on the pause screen of game A: the level's rooms the player has entered on their
// grid, the room it is in framed in yellow, cleared rooms blue and rooms still shut magenta,
// open doorways as gaps in the walls and shut ones as red bars, wave rooms and the way out
// marked. Drawn from plain rectangles in whole pixels; nothing at all in game B or outside
// a game.
#include <vector>

#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIGraphic.h"
#include "Game/Map/RoomMapPlan.h"

class UI_RoomMap : public eng::UIGraphic {
public:
    UI_RoomMap() { raycastTarget = false; }

    void Paint(eng::UiPainter& painter, const eng::Rect& rect, eng::Color color) override;
    /// The plan drawn for the level loaded now and the rooms entered so far.
    static SRoomMapPlan CurrentPlan();

    static void Describe(eng::Fields<UI_RoomMap>& f);
};
