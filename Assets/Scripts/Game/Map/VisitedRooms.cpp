#include "Game/Map/VisitedRooms.h"

#include <vector>

namespace {

using RoomSet = std::set<std::string, std::less<>>;

// Entries made ahead, with room for a long room name, so the first entry into a room during
// play allocates nothing: made when a game starts (the map is cleared), and the map's own
// entries go back among them then.
constexpr size_t kSpareRooms = 64;
constexpr size_t kNameRoom = 48;

std::vector<RoomSet::node_type>& SpareEntries() {
    static std::vector<RoomSet::node_type> spare;
    return spare;
}

}  // namespace

void VisitedRooms::Clear() {
    auto& spare = SpareEntries();
    while (!s_aEntered.empty()) spare.push_back(s_aEntered.extract(s_aEntered.begin()));
    s_sCurrent.clear();
    s_sCurrent.reserve(kNameRoom);
    RoomSet maker;
    while (spare.size() < kSpareRooms) {
        std::string sName;
        sName.reserve(kNameRoom);
        spare.push_back(maker.extract(maker.emplace(std::move(sName)).first));
    }
}

void VisitedRooms::Enter(std::string_view sRoom) {
    if (sRoom.empty()) return;
    if (!Has(sRoom)) {
        auto& spare = SpareEntries();
        if (spare.empty()) {
            s_aEntered.emplace(sRoom);
        } else {
            RoomSet::node_type entry = std::move(spare.back());
            spare.pop_back();
            entry.value().assign(sRoom);
            s_aEntered.insert(std::move(entry));
        }
    }
    s_sCurrent.assign(sRoom);
}

bool VisitedRooms::Has(std::string_view sRoom) { return s_aEntered.find(sRoom) != s_aEntered.end(); }
