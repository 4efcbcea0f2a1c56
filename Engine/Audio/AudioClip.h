#pragma once
// One decoded sound: an effect or a music track. Clips are made and owned by the AudioSystem's
// clip cache and stay put until the system shuts down, so voices and components hold plain
// `const AudioClip*` pointers to them.
//
// Music is a clip like any other and plays on a channel of its own: a chunk decoded whole loops
// sample-exactly, and music then shares the voices' pause, volume and group code. The price is
// memory (a 60 s stereo loop is about 21 MB as float), which suits short looping tracks.
#include <string>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, double durationSeconds, void* backendHandle)
        : m_name(std::move(name)), m_durationSeconds(durationSeconds), m_backendHandle(backendHandle) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Asset name, e.g. "sfx/door_shut".
    const std::string& Name() const { return m_name; }
    double DurationSeconds() const { return m_durationSeconds; }
    /// The back end's own data (a Mix_Chunk for the SDL_mixer back end, nothing for the null one).
    void* BackendHandle() const { return m_backendHandle; }

private:
    std::string m_name;
    double m_durationSeconds = 0;
    void* m_backendHandle = nullptr;
};

}  // namespace eng
