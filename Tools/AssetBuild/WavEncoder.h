#pragma once
// 16-bit PCM WAV bytes from float samples (clamped, rounded to nearest; no dither, so the
// same recipe gives the same file).
#include <cstdint>
#include <vector>

#include "AssetBuild/AudioBuffer.h"

namespace tools {

class WavEncoder {
public:
    static std::vector<uint8_t> Encode(const AudioBuffer& audio, int sampleRate = AudioBuffer::kSampleRate);
};

}  // namespace tools
