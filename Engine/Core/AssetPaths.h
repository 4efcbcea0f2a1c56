#pragma once
// Where the game's content lives: one root folder holding Art/, Audio/, Fonts/, Scenes/ and
// Prefabs/ (the build tree's Assets, or the installed copy). The app sets it at start-up.
#include <string>
#include <vector>

namespace eng {

/// Where the content folder may be, tried in this order; the first that holds Scenes/ wins.
/// The game names its own folders (see EngineDef).
struct AssetSearch {
    /// An environment variable naming the folder (empty: none is read).
    std::string variable;
    /// Folders relative to the executable's folder.
    std::vector<std::string> besideExecutable{"Assets"};
    /// An absolute folder: the installed copy.
    std::string installed;
    /// Taken when nothing else fits, even if it does not exist (so the error names it).
    std::string fallback = "Assets";
};

class AssetPaths {
public:
    /// The root folder, without a trailing slash.
    static const std::string& Root();
    static void SetRoot(std::string root);
    /// Root + "/" + relative.
    static std::string Resolve(std::string_view relative);
    /// Finds the root: the search's environment variable, then the folders beside the
    /// executable, then the installed folder, then the fallback.
    static std::string Discover(const std::string& executableFolder, const AssetSearch& search);
};

}  // namespace eng
