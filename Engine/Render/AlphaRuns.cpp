#include "Engine/Render/AlphaRuns.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Engine/Render/Texture.h"

namespace eng {

void AlphaRuns::Build(int width, int height, std::span<const Rgba8> pixels) {
    m_width = width, m_height = height;
    m_argb.resize(pixels.size());
    m_runs.clear();
    m_rowStart.assign(1, 0);
    for (int y = 0; y < height; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        for (int x = 0; x < width;) {
            const uint8_t a = pixels[row + x].a;
            int end = x + 1;
            auto sameKind = [&](uint8_t b) { return a == 255 ? b == 255 : (a == 0 ? b == 0 : b != 0 && b != 255); };
            while (end < width && sameKind(pixels[row + end].a)) ++end;
            if (a != 0) m_runs.push_back({x, end - x, a == 255});
            x = end;
        }
        m_rowStart.push_back(static_cast<uint32_t>(m_runs.size()));
    }
    for (size_t i = 0; i < pixels.size(); ++i) m_argb[i] = pixels[i].Argb();
}

namespace {
[[gnu::always_inline]] inline void BlendSeeThrough(const uint32_t* src, uint32_t* out, int n) {
    int i = 0;
#if defined(__SSE2__)
    // In 16-bit lanes, as SDL's MMX blitter does it: each channel times its alpha (the
    // picture's alpha lane times 255), the picture's times 255 - alpha, each shifted down by 8
    // before they add. Two pixels at a time, then the odd one.
    const __m128i zero = _mm_setzero_si128(), alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i low8 = _mm_set1_epi16(0xff);
    auto mix = [&](__m128i s, __m128i d) {
        s = _mm_unpacklo_epi8(s, zero), d = _mm_unpacklo_epi8(d, zero);
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i sum = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLane)), 8),
                                          _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, low8)), 8));
        return _mm_packus_epi16(sum, zero);
    };
    for (; i + 2 <= n; i += 2) {
        const __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), mix(s, d));
    }
    if (i < n) {
        out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(
            mix(_mm_cvtsi32_si128(static_cast<int>(src[i])), _mm_cvtsi32_si128(static_cast<int>(out[i])))));
        ++i;
    }
#endif
    for (; i < n; ++i) out[i] = AlphaRuns::BlendPixel(src[i], out[i]);
}
}  // namespace

void AlphaRuns::BlendRow(const uint32_t* src, uint32_t* out, int n) { BlendSeeThrough(src, out, n); }

void AlphaRuns::Blend(int sx, int sy, int w, int h, void* picture, int pitch, int dx, int dy, const int clip[4]) const {
    // Cut the destination to the clip and move the source with it.
    const int x0 = std::max(dx, clip[0]), y0 = std::max(dy, clip[1]);
    const int x1 = std::min(dx + w, clip[0] + clip[2]), y1 = std::min(dy + h, clip[1] + clip[3]);
    if (x0 >= x1 || y0 >= y1) return;
    const int left = sx + (x0 - dx), right = sx + (x1 - dx);  // source columns kept
    const int shift = dx - sx;                                // source column to picture column
    for (int y = y0; y < y1; ++y) {
        const int srcRow = sy + (y - dy);
        const uint32_t* src = m_argb.data() + static_cast<size_t>(srcRow) * m_width;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture) + static_cast<size_t>(y) * pitch);
        for (uint32_t r = m_rowStart[srcRow]; r < m_rowStart[srcRow + 1]; ++r) {
            const Run& run = m_runs[r];
            if (run.x >= right) break;
            const int from = std::max(run.x, left), to = std::min(run.x + run.length, right);
            if (from >= to) continue;
            if (run.opaque) {
                std::memcpy(out + from + shift, src + from, static_cast<size_t>(to - from) * 4);
            } else {
                BlendSeeThrough(src + from, out + from + shift, to - from);
            }
        }
    }
}

}  // namespace eng
