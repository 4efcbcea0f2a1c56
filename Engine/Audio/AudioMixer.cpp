#include "Engine/Audio/AudioMixer.h"

#include <strings.h>
#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioGain.h"
#include "Engine/Core/Log.h"

namespace eng {

namespace {
constexpr auto kGroupNames = EnumNamesOf(AudioGroup{});
static_assert(kGroupNames.size() == AudioMixer::kGroupCount);
}  // namespace

AudioMixer::AudioMixer() {
    m_parameters.reserve(8);
    for (int i = 0; i < kGroupCount; ++i) m_parameters.push_back({std::string(kGroupNames[i]), AudioGroup(i)});
}

std::string_view AudioMixer::GroupName(AudioGroup group) { return kGroupNames[Index(group)]; }

bool AudioMixer::GroupFromName(std::string_view name, AudioGroup& group) {
    for (int i = 0; i < kGroupCount; ++i) {
        if (name.size() == kGroupNames[i].size() && strncasecmp(name.data(), kGroupNames[i].data(), name.size()) == 0) {
            group = AudioGroup(i);
            return true;
        }
    }
    return false;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) const {
    for (const Parameter& p : m_parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string_view parameter, AudioGroup group) {
    for (Parameter& p : m_parameters) {
        if (p.name == parameter) {
            p.group = group;
            return;
        }
    }
    m_parameters.push_back({std::string(parameter), group});
}

bool AudioMixer::HasParameter(std::string_view parameter) const { return Find(parameter) != nullptr; }

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Parameter* p = Find(parameter);
    if (!p) {
        if (std::find(m_reportedUnknown.begin(), m_reportedUnknown.end(), parameter) == m_reportedUnknown.end()) {
            m_reportedUnknown.emplace_back(parameter);
            std::string known;
            for (const Parameter& q : m_parameters) known += (known.empty() ? "" : ", ") + q.name;
            Log::Error("Audio: the mixer has no parameter '" + std::string(parameter) + "' (it has " + known + ")");
        }
        return false;
    }
    if (std::isnan(decibels)) {
        Log::Error("Audio: mixer parameter '" + std::string(parameter) + "' set to NaN, ignored");
        return false;
    }
    SetGroupDecibels(p->group, decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Parameter* p = Find(parameter);
    if (!p) return false;
    decibels = m_decibels[Index(p->group)];
    return true;
}

void AudioMixer::SetGroupDecibels(AudioGroup group, float decibels) {
    if (std::isnan(decibels)) return;
    float clamped = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    m_decibels[Index(group)] = clamped;
    m_gains[Index(group)] = DecibelsToGain(clamped);
}

float AudioMixer::GroupGain(AudioGroup group) const {
    float master = m_gains[Index(AudioGroup::Master)];
    if (group == AudioGroup::Master) return master;
    return master * m_gains[Index(group)];
}

}  // namespace eng
