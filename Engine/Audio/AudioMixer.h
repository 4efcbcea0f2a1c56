#pragma once
// The engine's mixer: three groups (Master, Music, SFX), each with one exposed attenuation
// parameter in dB ("VOL_Master", "VOL_Music", "VOL_SFX"). Music and SFX play through Master,
// so a group's gain is master x group. -80 dB is silence.
#include <array>
#include <string_view>

namespace eng {

enum class AudioGroup { Master, Music, SFX };

class AudioMixer {
public:
    static constexpr int kGroupCount = 3;

    /// Sets an exposed parameter; the value is clamped to -80..+20 dB. An unknown name or a NaN
    /// is logged as an error and changes nothing (returns false).
    bool SetFloat(std::string_view parameter, float decibels);
    /// Reads an exposed parameter; false (and `decibels` untouched) for an unknown name.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    /// Linear gain of a voice routed to `group`: master x group.
    float GroupGain(AudioGroup group) const;
    static std::string_view ParameterName(AudioGroup group);

private:
    static int IndexOf(std::string_view parameter);
    std::array<float, kGroupCount> m_decibels{0.0f, 0.0f, 0.0f};
};

}  // namespace eng
