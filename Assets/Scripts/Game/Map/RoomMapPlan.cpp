#include "Game/Map/RoomMapPlan.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Global/Core/Types.h"

namespace {

/// Every room joined to `sStart` through doorways, by index into aRooms.
std::vector<size_t> LevelOf(const std::vector<SMapRoom>& aRooms, const std::vector<SMapDoor>& aDoors,
                            std::string_view sStart) {
    std::map<std::string_view, size_t> index;
    for (size_t i = 0; i < aRooms.size(); ++i) index.emplace(aRooms[i]._sName, i);
    std::vector<std::vector<size_t>> links(aRooms.size());
    for (const SMapDoor& d : aDoors) {
        const auto a = index.find(d._sRoomA), b = index.find(d._sRoomB);
        if (a == index.end() || b == index.end()) continue;
        links[a->second].push_back(b->second);
        links[b->second].push_back(a->second);
    }
    const auto start = index.find(sStart);
    if (start == index.end()) return {};
    std::vector<bool> seen(aRooms.size(), false);
    std::vector<size_t> level{start->second};
    seen[start->second] = true;
    for (size_t i = 0; i < level.size(); ++i)
        for (size_t next : links[level[i]])
            if (!seen[next]) {
                seen[next] = true;
                level.push_back(next);
            }
    return level;
}

}  // namespace

SRoomMapPlan PlanRoomMap(const std::vector<SMapRoom>& aRooms, const std::vector<SMapDoor>& aDoors,
                         const std::set<std::string, std::less<>>& entered, std::string_view sCurrent) {
    SRoomMapPlan plan;
    const std::vector<size_t> level = LevelOf(aRooms, aDoors, sCurrent);
    if (level.empty()) return plan;

    // The grid spans the whole level, entered or not, so the map keeps its size as it fills.
    float fLeft = aRooms[level[0]]._vCentre.x, fTop = aRooms[level[0]]._vCentre.y;
    for (size_t i : level) {
        fLeft = std::min(fLeft, aRooms[i]._vCentre.x);
        fTop = std::max(fTop, aRooms[i]._vCentre.y);
    }
    std::map<std::string_view, std::pair<int, int>> place;  // name -> (row, column)
    std::set<std::string_view> shutters;                    // rooms that shut doors themselves
    for (size_t i : level) {
        const SMapRoom& r = aRooms[i];
        const int row = static_cast<int>(std::lround((fTop - r._vCentre.y) / Types::s_fRoomHeight));
        const int col = static_cast<int>(std::lround((r._vCentre.x - fLeft) / Types::s_fRoomWidth));
        place[r._sName] = {row, col};
        if (r._bShutsDoors) shutters.insert(r._sName);
        plan._iRows = std::max(plan._iRows, row + 1);
        plan._iCols = std::max(plan._iCols, col + 1);
    }
    plan._iLevel = place.count(Types::s_sRC_LevelTwoRoomController) ? 2 : 1;

    std::set<std::string_view> shut;
    for (const SMapDoor& d : aDoors) {
        const auto a = place.find(d._sRoomA), b = place.find(d._sRoomB);
        if (a == place.end() || b == place.end()) continue;
        if (!entered.count(d._sRoomA) && !entered.count(d._sRoomB)) continue;
        if (d._bShut) {
            const bool bByA = shutters.count(d._sRoomA) > 0, bByB = shutters.count(d._sRoomB) > 0;
            if (bByA || !bByB) shut.insert(d._sRoomA);
            if (bByB || !bByA) shut.insert(d._sRoomB);
        }
        // Only neighbours share a wall to draw the doorway in.
        const auto [first, second] = std::minmax(a->second, b->second);
        const int dRow = second.first - first.first, dCol = second.second - first.second;
        if (dRow == 0 && dCol == 1) plan._aGaps.push_back({first.first, first.second, true, d._bShut});
        else if (dRow == 1 && dCol == 0) plan._aGaps.push_back({first.first, first.second, false, d._bShut});
    }
    for (size_t i : level) {
        const SMapRoom& r = aRooms[i];
        if (!entered.count(r._sName)) continue;
        const auto [row, col] = place[r._sName];
        plan._aCells.push_back({r._sName, row, col, r._sName == sCurrent, shut.count(r._sName) > 0, r._iMark});
    }
    return plan;
}
