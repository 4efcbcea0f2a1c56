#include "Engine/Core/AssetPaths.h"

#include <cstdlib>
#include <filesystem>

namespace eng {
namespace {
std::string& RootStorage() {
#ifdef QUELLAN_BUILD_ASSETS
    static std::string root = QUELLAN_BUILD_ASSETS;
#else
    static std::string root = "Assets";
#endif
    return root;
}
}  // namespace

const std::string& AssetPaths::Root() { return RootStorage(); }

void AssetPaths::SetRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    RootStorage() = std::move(root);
}

std::string AssetPaths::Resolve(std::string_view relative) {
    std::string out = Root();
    out += '/';
    out += relative;
    return out;
}

std::string AssetPaths::Discover(const std::string& executablePath) {
    namespace fs = std::filesystem;
    auto looksRight = [](const fs::path& p) {
        std::error_code ec;
        return fs::is_directory(p / "Scenes", ec);
    };
    if (const char* env = std::getenv("QUELLAN_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
    fs::path dir = exe.parent_path();
    for (fs::path candidate : {dir / "Assets", dir / ".." / "share" / "quellan" / "Assets"})
        if (looksRight(candidate)) return fs::weakly_canonical(candidate, ec).string();
#ifdef QUELLAN_INSTALL_ASSETS
    if (looksRight(QUELLAN_INSTALL_ASSETS)) return QUELLAN_INSTALL_ASSETS;
#endif
#ifdef QUELLAN_BUILD_ASSETS
    return QUELLAN_BUILD_ASSETS;
#else
    return "Assets";
#endif
}

}  // namespace eng
