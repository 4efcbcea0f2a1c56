#pragma once
// The rooms the player has entered in the game in progress, and the one it is in now: what the
// pause screen's map shows. Filled by every room entry, emptied at every game start; never
// stored, so a new game (or a new run) starts with a blank map.
#include <set>
#include <string>
#include <string_view>

class VisitedRooms {
public:
    VisitedRooms() = delete;

    /// A new game: nothing entered yet.
    static void Clear();
    /// The player is now in this room (the room object's name); empty names are ignored.
    static void Enter(std::string_view sRoom);
    static bool Has(std::string_view sRoom);
    static const std::string& Current() { return s_sCurrent; }
    static const std::set<std::string, std::less<>>& All() { return s_aEntered; }

private:
    inline static std::set<std::string, std::less<>> s_aEntered;
    inline static std::string s_sCurrent;
};
