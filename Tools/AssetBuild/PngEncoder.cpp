#include "AssetBuild/PngEncoder.h"

// The system header is not written for -Wextra; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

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
    int ok =
        stbi_write_png_to_func(AppendBytes, &out, image.Width(), image.Height(), 4, image.Bytes(), image.Width() * 4);
    if (!ok) out.clear();
    return out;
}

}  // namespace tools
