#pragma once
// What a replay's checks compare of the game: the screen or state the flow is in, the ship,
// score, lives and multiplier, the enemies and bullets alive, and the active room (game A) or
// wave (game B). Written as space-separated key=value words.
#include <string>

class GameStateCheck {
public:
    /// Appends " key=value" words for the game as it stands now.
    static void Describe(std::string& out);
};
