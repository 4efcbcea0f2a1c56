#pragma once
// The shipped content as the game sees it: every template and scene listed from the source
// folders (so new files are picked up without touching a test), loaded into a headless world
// with the engine's systems, and the brightness rule the pixel shatter uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/Sprite.h"
#include "Game/Flow/FlowTestKit.h"

namespace contenttest {

/// Base names of the files under `folder` (searched recursively) that end in `suffix`, sorted.
inline std::vector<std::string> ListAssets(const std::filesystem::path& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string file = it->path().filename().string();
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::filesystem::path SourceAssets() { return QUELLAN_SOURCE_ASSETS; }
inline std::filesystem::path BuiltAssets() { return QUELLAN_BUILD_ASSETS; }

inline std::vector<std::string> TemplateNames() { return ListAssets(SourceAssets() / "Prefabs", ".prefab.json"); }
inline std::vector<std::string> SceneNames() { return ListAssets(SourceAssets() / "Scenes", ".scene.json"); }

/// How a sprite fares under the shatter's rule: a pixel bursts when alpha x (r + g + b) >= 1
/// (channels 0..1). Fully transparent pixels are not part of the picture and are not counted.
struct Brightness {
    int visible = 0;  // pixels with alpha > 0
    int bright = 0;   // of those, the ones that burst
    float Share() const { return visible > 0 ? static_cast<float>(bright) / static_cast<float>(visible) : 1.0f; }
};

inline bool Bursts(const eng::Rgba8& p) {
    const eng::Color c = p.ToColor();
    return c.a * (c.r + c.g + c.b) >= 1.0f;
}

inline Brightness Measure(const eng::Sprite& sprite) {
    Brightness b;
    for (int i = 0; i < sprite.rect.h; ++i)
        for (int j = 0; j < sprite.rect.w; ++j) {
            const eng::Rgba8 p = sprite.PixelFromBottomLeft(j, i);
            if (p.a == 0) continue;
            ++b.visible;
            if (Bursts(p)) ++b.bright;
        }
    return b;
}

/// Share of the visible pixels of a dying sprite that must burst, so it reads as an explosion.
constexpr float kMinBrightShare = 0.75f;

/// The flow tests' headless world (physics, headless renderer, silent audio, input, UI, a
/// private preferences folder), used here without booting the root scene.
class ContentTest : public flowtest::FlowTest {
protected:
    /// Error lines logged since the last Logged().Clear(), joined for a failure message.
    std::string LoggedErrors() {
        std::string out;
        for (const auto& [level, text] : Logged().Lines())
            if (level == eng::LogLevel::Error) out += (out.empty() ? "" : " | ") + text;
        return out;
    }

    static std::string Report(const std::vector<std::string>& failures) {
        std::string out;
        for (const std::string& f : failures) out += "\n  " + f;
        return out;
    }
};

}  // namespace contenttest
