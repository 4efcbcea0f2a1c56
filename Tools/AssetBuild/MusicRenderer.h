#pragma once
// Renders a music score to stereo samples that loop without a seam. The loop is exactly the
// song's length in steps. Release tails and echoes that run past the end are wrapped round and
// added to the start, as they would sound when the track plays again, so the last sample leads
// into the first with no click and no crossfade is needed.
#include "AssetBuild/AudioBuffer.h"
#include "AssetBuild/MusicScore.h"

namespace tools {

class MusicRenderer {
public:
    static AudioBuffer Render(const MusicScore& score);

    /// Samples of one step (fractional; note starts are rounded to whole samples).
    static double FramesPerStep(const MusicScore& score);
    static size_t LoopFrames(const MusicScore& score);
};

}  // namespace tools
