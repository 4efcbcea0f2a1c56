#pragma once
// A texture's pixels as rows of runs, for copying sprites into the headless picture (an
// ARGB8888 surface) by hand: an opaque run is copied whole, a see-through one is skipped and
// only the soft edges are blended pixel by pixel. SDL's blitter tests every pixel's alpha,
// and most of a sprite is opaque or empty.
//
// The blend is the one SDL's software renderer uses on x86-64 (its MMX path: each channel
// src * a / 256 + dst * (255 - a) / 256, each part rounded down, the picture's alpha
// a * 255 / 256 + dst alpha * (255 - a) / 256), so a sprite copied here looks exactly as one
// SDL copied (AlphaRunsTest compares the two).
#include <cstdint>
#include <span>
#include <vector>

namespace eng {

struct Rgba8;

class AlphaRuns {
public:
    /// `pixels`: width x height, top row first.
    void Build(int width, int height, std::span<const Rgba8> pixels);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    /// Copies the source rectangle (sx, sy, w, h) of the texture to (dx, dy) of `picture`
    /// (ARGB8888 words, `pitch` bytes a row), cut to the clip rectangle (x, y, w, h), which the
    /// caller keeps inside the picture. The source rectangle must lie inside the texture.
    void Blend(int sx, int sy, int w, int h, void* picture, int pitch, int dx, int dy, const int clip[4]) const;

    /// `n` see-through pixels blended over `out` (the same blend, several pixels at a time
    /// where the machine can).
    static void BlendRow(const uint32_t* src, uint32_t* out, int n);
    /// One pixel blended as the software renderer does (ARGB words).
    static uint32_t BlendPixel(uint32_t src, uint32_t dst) {
        const uint32_t a = src >> 24, rest = 255 - a;
        // Red and blue side by side, then green: each product stays within its 16 bits.
        auto part = [](uint32_t v, uint32_t times) { return ((v & 0xff00ffu) * times >> 8) & 0xff00ffu; };
        const uint32_t redBlue = part(src, a) + part(dst, rest);
        const uint32_t green = ((((src >> 8) & 0xffu) * a >> 8) + (((dst >> 8) & 0xffu) * rest >> 8)) << 8;
        const uint32_t alpha = ((a * 255 >> 8) + ((dst >> 24) * rest >> 8)) << 24;
        return alpha | redBlue | green;
    }

private:
    struct Run {
        int x, length;
        bool opaque;  // else every pixel is part see-through (alpha 1..254)
    };
    int m_width = 0, m_height = 0;
    std::vector<uint32_t> m_argb;      // the pixels, top row first
    std::vector<Run> m_runs;           // row by row, left to right; fully clear pixels have none
    std::vector<uint32_t> m_rowStart;  // the first run of each row, and the end
};

}  // namespace eng
