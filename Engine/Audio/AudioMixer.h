#pragma once
// The engine's mixer: three groups, Master, Music and SFX. Music and SFX play through Master, so
// the gain of a voice routed to a group is master x group. Each group has an attenuation in dB;
// -80 dB (or less) is silence.
//
// A game reaches the attenuations through named parameters, as a mixer asset exposes them. The
// names are the game's: each group is exposed under its own name ("Master", "Music", "SFX") to
// begin with, and the game adds its names with ExposeParameter, e.g.
//     mixer.ExposeParameter("VOL_Music", AudioGroup::Music);
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Data/EnumNames.h"

namespace eng {

enum class AudioGroup { Master, Music, SFX };
constexpr auto EnumNamesOf(AudioGroup) { return EnumNames("Master", "Music", "SFX"); }
constexpr std::string_view EnumKindOf(AudioGroup) { return "a mixer group"; }

class AudioMixer {
public:
    static constexpr int kGroupCount = 3;

    AudioMixer();

    /// Makes `parameter` another name for `group`'s attenuation (several names may share one
    /// group). Re-exposing a name moves it to the new group.
    void ExposeParameter(std::string_view parameter, AudioGroup group);
    bool HasParameter(std::string_view parameter) const;

    /// Sets an exposed parameter in dB, clamped to -80..+20. An unknown name or a NaN changes
    /// nothing and returns false; each unknown name is logged once.
    bool SetFloat(std::string_view parameter, float decibels);
    /// Reads an exposed parameter; false (and `decibels` untouched) for an unknown name.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    /// Direct access by group, for code that holds a group rather than a name.
    void SetGroupDecibels(AudioGroup group, float decibels);
    float GroupDecibels(AudioGroup group) const { return m_decibels[Index(group)]; }

    /// Linear gain of a voice routed to `group`: master x group (just master for Master).
    float GroupGain(AudioGroup group) const;

    static std::string_view GroupName(AudioGroup group);
    /// "Master", "Music" or "SFX" (any case); false for anything else.
    static bool GroupFromName(std::string_view name, AudioGroup& group);

private:
    struct Parameter {
        std::string name;
        AudioGroup group;
    };
    static int Index(AudioGroup group) { return static_cast<int>(group); }
    const Parameter* Find(std::string_view parameter) const;

    std::array<float, kGroupCount> m_decibels{0.0f, 0.0f, 0.0f};
    std::array<float, kGroupCount> m_gains{1.0f, 1.0f, 1.0f};  // cached DecibelsToGain
    std::vector<Parameter> m_parameters;
    std::vector<std::string> m_reportedUnknown;
};

}  // namespace eng
