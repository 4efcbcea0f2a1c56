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

std::string AssetPaths::Discover(const std::string& executableFolder, const AssetSearch& search) {
    namespace fs = std::filesystem;
    auto looksRight = [](const fs::path& p) {
        std::error_code ec;
        return fs::is_directory(p / "Scenes", ec);
    };
    if (!search.variable.empty())
        if (const char* env = std::getenv(search.variable.c_str()); env && *env) return env;
    std::error_code ec;
    const fs::path dir = fs::path(executableFolder);
    for (const std::string& relative : search.besideExecutable)
        if (fs::path candidate = dir / relative; looksRight(candidate))
            return fs::weakly_canonical(candidate, ec).string();
    if (!search.installed.empty() && looksRight(search.installed)) return search.installed;
    return search.fallback;
}

}  // namespace eng
