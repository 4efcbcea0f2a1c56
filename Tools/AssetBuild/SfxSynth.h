#pragma once
// Renders a sound-effect recipe to mono samples at 44.1 kHz, its peak set to the recipe's
// peakDb. Deterministic: the same recipe gives the same samples on every machine.
#include "AssetBuild/AudioBuffer.h"
#include "AssetBuild/SfxRecipe.h"

namespace tools {

class SfxSynth {
public:
    static AudioBuffer Render(const SfxRecipe& recipe);
    /// One voice at unit gain, not normalised; adds into `out` from `startFrame` on.
    static void RenderVoice(const SfxVoice& voice, AudioBuffer& out, size_t startFrame);

    /// Fade applied to every voice's first and last samples, so no effect starts or stops with a
    /// step even when its envelope has no attack or decay.
    static constexpr double kDeclickSeconds = 0.001;
};

}  // namespace tools
