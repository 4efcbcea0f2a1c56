#pragma once
// The "wave" member that every effect voice and music instrument must give.
#include "AssetBuild/JsonObjectReader.h"
#include "AssetBuild/Oscillator.h"

namespace tools {

/// "square", "saw", "sine", "triangle" or "noise"; throws AssetError when absent or anything else.
Waveform ReadWave(JsonObjectReader& r);

}  // namespace tools
