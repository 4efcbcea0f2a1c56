#pragma once
// A sprite sheet becomes one PNG (the frames left to right in a strip, one transparent pixel
// between neighbours so nearest sampling at an edge never picks up the next frame) and a small
// JSON beside it with each frame's rectangle and pivot.
#include <filesystem>
#include <string>

#include "AssetBuild/RgbaImage.h"
#include "AssetBuild/SpriteSheet.h"

namespace tools {

class SpriteConverter {
public:
    static constexpr int kFrameGap = 1;
    static constexpr int kPixelsPerUnit = 100;

    static RgbaImage BuildStrip(const SpriteSheet& sheet);
    /// The atlas description; `imageName` is the PNG's file name (no folder).
    static std::string BuildAtlasJson(const SpriteSheet& sheet, const std::string& imageName);

    /// Reads `source`, writes `png` and `atlasJson`. Throws AssetError.
    static void Convert(const std::filesystem::path& source, const std::filesystem::path& png,
                        const std::filesystem::path& atlasJson);
};

}  // namespace tools
