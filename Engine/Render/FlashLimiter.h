#pragma once
// Softens full-screen flashes for players who ask for it: the picture's mean brightness may move
// only a small step from one game frame to the next. A picture that would jump further is mixed
// with the picture shown before, just enough to land on the step; motion shows through, a
// white-out or a black-out arrives as a fade instead. At the step chosen, a rise and fall of a
// tenth of full brightness take at least 25 frames, so fewer than three such flashes fit in
// any second.
#include <cstdint>
#include <vector>

#include "Engine/Render/Texture.h"

namespace eng {

/// Mean luminance 0..1 of ARGB pixels (`pitch` pixels a row), the sRGB values weighed as
/// Rec. 709 does.
float MeanLuminance(const uint32_t* argb, int width, int height, int pitch);
/// The same for a picture read back as RGBA (Renderer::ReadPixels).
float MeanLuminance(const std::vector<Rgba8>& pixels);

class FlashLimiter {
public:
    /// Largest change of the mean luminance per game frame.
    static constexpr float kStepPerFrame = 0.008f;

    /// Limits the picture in place; `frame` is the game frame it shows (pictures of frames
    /// not drawn allow a step for each frame since the last one).
    void Apply(uint32_t* argb, int width, int height, int pitch, uint64_t frame);
    /// Forget the last picture (the limit was switched off, or the picture changed size).
    void Reset() { m_shown.clear(); }
    /// The mean luminance of the last picture shown (tests).
    float ShownMean() const { return m_shownMean; }

private:
    std::vector<uint32_t> m_shown;  // the last picture as shown, rows packed
    int m_width = 0, m_height = 0;
    float m_shownMean = 0.0f;
    uint64_t m_frame = 0;
};

}  // namespace eng
