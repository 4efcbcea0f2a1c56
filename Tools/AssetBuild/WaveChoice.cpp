/*
 * Maps the "wave" name to a Waveform by position, so kWaves and the name list must keep matching
 * order.
 */
#include "AssetBuild/WaveChoice.h"

namespace tools {

Waveform ReadWave(JsonObjectReader& r) {
    static constexpr Waveform kWaves[] = {Waveform::Square, Waveform::Saw, Waveform::Sine, Waveform::Triangle,
                                          Waveform::Noise};
    return kWaves[r.Choice("wave", {"square", "saw", "sine", "triangle", "noise"}, -1)];
}

}  // namespace tools
