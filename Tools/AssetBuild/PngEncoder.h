#pragma once
// RGBA image to PNG bytes (stb_image_write from the system's libstb-dev).
#include <cstdint>
#include <vector>

#include "AssetBuild/RgbaImage.h"

namespace tools {

class PngEncoder {
public:
    /// Empty on failure (an empty image, or the encoder ran out of memory).
    static std::vector<uint8_t> Encode(const RgbaImage& image);
};

}  // namespace tools
