/*
 * Stores a picture as one row-major vector of four-byte pixels, which can also be read as a flat
 * byte array.
 */
#pragma once
// A plain 8-bit RGBA picture, rows top to bottom, straight (not premultiplied) alpha.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height)) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // No bounds check: x must lie in [0, width) and y in [0, height).
    Rgba& At(int x, int y) { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }
    const Rgba& At(int x, int y) const { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }
    // Four bytes per pixel without row padding; the pointer lasts as long as the pixel vector is
    // unchanged.
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(m_pixels.data()); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_pixels;
};

static_assert(sizeof(Rgba) == 4, "Rgba must be tightly packed for the PNG encoder");

}  // namespace tools
