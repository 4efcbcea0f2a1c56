#include "AssetBuild/PngEncoder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace tools {

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> PngEncoder::Encode(const RgbaImage& image) {
    std::vector<uint8_t> out;
    if (image.Width() <= 0 || image.Height() <= 0) return out;
    int ok = stbi_write_png_to_func(AppendBytes, &out, image.Width(), image.Height(), 4, image.Bytes(), image.Width() * 4);
    if (!ok) out.clear();
    return out;
}

}  // namespace tools
