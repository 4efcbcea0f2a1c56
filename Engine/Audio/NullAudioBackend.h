#pragma once
// The headless output: nothing is heard, everything is written down. Tests, CI and headless runs
// read the record to see what was played, stopped, paused and at what gain.
//
// Clips are still looked at on disk (the headers of WAV and Ogg Vorbis files, not their samples)
// so a missing or broken file fails as it would with a device, and a clip's length is known: a
// one-shot ends once the frame times given to AdvanceTime have covered it; a loop never ends.
//
// The record is a ring of fixed capacity (no allocation while playing); the oldest entries go
// first. Clip names in it point into the clips, which live as long as the AudioSystem.
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace eng {

struct AudioEvent {
    enum class Kind { Play, Stop, Pause, Resume, Volume };
    Kind kind = Kind::Play;
    int frame = 0;  ///< number of AdvanceTime calls (audio frames) before it
    int channel = 0;
    std::string_view clip;  ///< what the channel held
    float gain = 0;         ///< gain after the event
    bool loop = false;
};

class NullAudioBackend : public AudioBackend {
public:
    static constexpr int kDefaultRecordCapacity = 8192;
    explicit NullAudioBackend(int recordCapacity = kDefaultRecordCapacity);

    const char* Name() const override { return "null"; }
    bool Open(int channelCount, std::string& error) override;
    void Close() override {}
    void SetChannelCount(int channelCount) override;
    std::unique_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path, std::string& error) override;
    void FreeClip(AudioClip&) override {}
    void Play(int channel, const AudioClip& clip, bool loop, float gain) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetGain(int channel, float gain) override;
    bool IsSounding(int channel) const override;
    void AdvanceTime(double seconds) override;

    // ---- the record --------------------------------------------------------------------------
    /// Oldest first (copies; for tests and reports, not for the frame loop).
    std::vector<AudioEvent> Events() const;
    /// The same without copying: 0 is the oldest kept event.
    int EventCount() const { return m_eventCount; }
    const AudioEvent& EventAt(int i) const { return m_ring[(m_eventStart + i) % m_ring.size()]; }
    /// How many recorded events match; an empty `clip` matches every clip.
    int Count(AudioEvent::Kind kind, std::string_view clip = {}) const;
    void ClearEvents() {
        m_eventCount = 0;
        m_eventStart = 0;
    }
    int Frame() const { return m_frame; }
    float ChannelGain(int channel) const;
    /// Events dropped because the ring was full.
    long DroppedEvents() const { return m_dropped; }

private:
    struct ChannelState {
        const AudioClip* clip = nullptr;
        bool loop = false;
        bool paused = false;
        double elapsed = 0;
        float gain = 0;
    };
    bool Valid(int channel) const { return channel >= 0 && channel < static_cast<int>(m_channels.size()); }
    void Record(AudioEvent::Kind kind, int channel);

    std::vector<ChannelState> m_channels;
    std::vector<AudioEvent> m_ring;
    int m_eventStart = 0;
    int m_eventCount = 0;
    long m_dropped = 0;
    int m_frame = 0;
};

}  // namespace eng
