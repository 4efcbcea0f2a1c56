#include "Engine/Render/FlashLimiter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Rec. 709 weights in 1/256.
constexpr uint32_t kWeightR = 54, kWeightG = 183, kWeightB = 19;

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }
}  // namespace

float MeanLuminance(const uint32_t* argb, int width, int height, int pitch) {
    if (width <= 0 || height <= 0) return 0.0f;
    uint64_t sum = 0;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = argb + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            sum += kWeightR * Channel(row[x], 16) + kWeightG * Channel(row[x], 8) + kWeightB * Channel(row[x], 0);
    }
    return static_cast<float>(static_cast<double>(sum) / (256.0 * 255.0 * width * height));
}

float MeanLuminance(const std::vector<Rgba8>& pixels) {
    if (pixels.empty()) return 0.0f;
    uint64_t sum = 0;
    for (const Rgba8& p : pixels) sum += kWeightR * p.r + kWeightG * p.g + kWeightB * p.b;
    return static_cast<float>(static_cast<double>(sum) / (256.0 * 255.0 * static_cast<double>(pixels.size())));
}

void FlashLimiter::Apply(uint32_t* argb, int width, int height, int pitch, uint64_t frame) {
    const float mean = MeanLuminance(argb, width, height, pitch);
    const bool fresh = m_shown.empty() || width != m_width || height != m_height;
    const uint64_t elapsed = fresh || frame < m_frame ? 0 : frame - m_frame;
    const float allowed = kStepPerFrame * static_cast<float>(std::min<uint64_t>(elapsed, 1000));
    const float jump = std::fabs(mean - m_shownMean);
    if (!fresh && jump > allowed) {
        // Shown = before + k * (new - before): the weights are linear, so the mean moves by
        // k * jump. Each channel is rounded to the nearest value, which may add half a level
        // to the mean: k leaves room for it.
        const float room = std::max(0.0f, allowed - 0.5f / 255.0f);
        const int64_t k = static_cast<int64_t>(room / jump * 65536.0f);
        for (int y = 0; y < height; ++y) {
            uint32_t* row = argb + static_cast<size_t>(y) * pitch;
            const uint32_t* before = &m_shown[static_cast<size_t>(y) * width];
            for (int x = 0; x < width; ++x) {
                uint32_t out = row[x] & 0xFF000000u;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const int64_t b = Channel(before[x], shift), d = static_cast<int64_t>(Channel(row[x], shift)) - b;
                    const int64_t move = (d * k + (d >= 0 ? 32768 : -32768)) / 65536;
                    out |= static_cast<uint32_t>(b + move) << shift;
                }
                row[x] = out;
            }
        }
    }
    m_width = width;
    m_height = height;
    m_frame = frame;
    m_shown.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(argb + static_cast<size_t>(y) * pitch, width, &m_shown[static_cast<size_t>(y) * width]);
    m_shownMean = MeanLuminance(m_shown.data(), width, height, width);
}

}  // namespace eng
