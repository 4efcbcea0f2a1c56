#pragma once
// A sprite sheet becomes one PNG (the frames left to right in a strip, one transparent pixel
// between neighbours so nearest sampling at an edge never picks up the next frame) and, for
// several frames or a set pivot or scale, an atlas JSON beside it in the form the renderer
// reads: "image", "pixelsPerUnit", "pivot" (0..1 from the lower-left corner) and "frames"
// (name -> [x, y, w, h] in image pixels). Animations ride along under "animations" for the
// game's frame animator; the renderer ignores that member.
#include <filesystem>
#include <string>

#include "AssetBuild/RgbaImage.h"
#include "AssetBuild/SpriteSheet.h"

namespace tools {

class SpriteConverter {
public:
    static constexpr int kFrameGap = 1;

    static RgbaImage BuildStrip(const SpriteSheet& sheet);
    /// The atlas description; `imageName` is the PNG's file name (no folder).
    static std::string BuildAtlasJson(const SpriteSheet& sheet, const std::string& imageName);
    /// A lone frame at the default pivot and scale needs no atlas: the PNG alone is the sprite.
    static bool NeedsAtlas(const SpriteSheet& sheet);

    /// "<dir>/ship.sprite.txt" -> "ship" (the asset name's last part).
    static std::string BaseName(const std::filesystem::path& source);

    /// Reads `source` and writes `<outDir>/<base>.png`, plus `<outDir>/<base>.atlas.json` when
    /// NeedsAtlas. Throws AssetError; a failed conversion leaves earlier outputs as they were.
    static void Convert(const std::filesystem::path& source, const std::filesystem::path& outDir);
};

}  // namespace tools
