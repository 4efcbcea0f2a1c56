#pragma once
// Where the game's content lives: one root folder holding Art/, Audio/, Fonts/, Scenes/ and
// Prefabs/ (the build tree's Assets, or the installed copy). The app sets it at start-up.
#include <string>

namespace eng {

class AssetPaths {
public:
    /// The root folder, without a trailing slash.
    static const std::string& Root();
    static void SetRoot(std::string root);
    /// Root + "/" + relative.
    static std::string Resolve(std::string_view relative);
    /// Finds the root: $QUELLAN_ASSETS, then next to the executable (Assets/ or
    /// ../share/quellan/Assets), then the build tree this binary was built in.
    static std::string Discover(const std::string& executablePath);
};

}  // namespace eng
