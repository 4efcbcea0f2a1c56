#include "Game/Map/VisitedRooms.h"

void VisitedRooms::Clear() {
    s_aEntered.clear();
    s_sCurrent.clear();
}

void VisitedRooms::Enter(std::string_view sRoom) {
    if (sRoom.empty()) return;
    if (!Has(sRoom)) s_aEntered.emplace(sRoom);
    s_sCurrent.assign(sRoom);
}

bool VisitedRooms::Has(std::string_view sRoom) { return s_aEntered.find(sRoom) != s_aEntered.end(); }
