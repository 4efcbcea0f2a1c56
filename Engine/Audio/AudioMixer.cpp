#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Audio/AudioGain.h"
#include "Engine/Core/Log.h"

namespace eng {

namespace {
constexpr std::array<std::string_view, AudioMixer::kGroupCount> kParameterNames{
    "VOL_Master", "VOL_Music", "VOL_SFX"};
}

std::string_view AudioMixer::ParameterName(AudioGroup group) {
    return kParameterNames[static_cast<int>(group)];
}

int AudioMixer::IndexOf(std::string_view parameter) {
    for (int i = 0; i < kGroupCount; ++i)
        if (kParameterNames[i] == parameter) return i;
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    int index = IndexOf(parameter);
    if (index < 0) {
        Log::Error("Audio: the mixer has no parameter '" + std::string(parameter) +
                   "' (it has VOL_Master, VOL_Music, VOL_SFX)");
        return false;
    }
    if (std::isnan(decibels)) {
        Log::Error("Audio: mixer parameter '" + std::string(parameter) + "' set to NaN, ignored");
        return false;
    }
    m_decibels[index] = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    int index = IndexOf(parameter);
    if (index < 0) return false;
    decibels = m_decibels[index];
    return true;
}

float AudioMixer::GroupGain(AudioGroup group) const {
    float master = DecibelsToGain(m_decibels[static_cast<int>(AudioGroup::Master)]);
    if (group == AudioGroup::Master) return master;
    return master * DecibelsToGain(m_decibels[static_cast<int>(group)]);
}

}  // namespace eng
