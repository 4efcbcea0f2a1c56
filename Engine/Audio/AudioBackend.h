#pragma once
// What the AudioSystem needs from a sound output: numbered channels that play one clip each at a
// linear gain. The system decides every gain; a back end only applies it.
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    /// Opens the output with `channelCount` channels. False (with `error` set) when there is no
    /// usable output; the system then falls back to the null back end.
    virtual bool Open(int channelCount, std::string& error) = 0;
    virtual void Close() = 0;
    /// Grows (or shrinks) the channel count; sounds on removed channels stop.
    virtual void SetChannelCount(int channelCount) = 0;

    /// Decodes the file at `path`; nullptr with `error` set when it cannot be read.
    virtual std::unique_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path,
                                                std::string& error) = 0;
    virtual void FreeClip(AudioClip& clip) = 0;

    /// Starts `clip` on `channel` from its beginning, cutting off what the channel played.
    virtual void Play(int channel, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetGain(int channel, float gain) = 0;
    /// True while the channel holds a sound, paused or not.
    virtual bool IsSounding(int channel) const = 0;

    /// Called once a frame with the frame's length; a back end without a clock of its own (the
    /// null one) advances its playback time here.
    virtual void AdvanceTime(double seconds) {}
};

}  // namespace eng
