#pragma once
// One decoded sound: an effect or a music track. Clips are made and owned by the AudioSystem's
// clip cache and stay put until the system shuts down, so voices and components hold plain
// `const AudioClip*` pointers to them.
//
// Music is a clip like any other and plays on a channel of its own (not Mix_Music): a chunk
// decoded whole loops sample-exactly, obeys the same group gains, limiter and recorder as the
// effects, and shares their pause and volume code. The price is memory (a 60 s stereo loop is
// about 21 MB as float), which suits the game's short looping tracks.
#include <cstdint>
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

/// A clip named in a scene or template file ("clip": "sfx/door_shut"). It loads from the current
/// AudioSystem on first Get() and remembers the result; a ref that outlives its system loads
/// again from the next one. An empty name is "no clip".
class AudioClipRef {
public:
    AudioClipRef() = default;
    AudioClipRef(std::string name) : m_name(std::move(name)) {}
    AudioClipRef(const char* name) : m_name(name) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name);
    bool Empty() const { return m_name.empty(); }
    /// The loaded clip, or null (no name, no AudioSystem, or the file is missing or broken: the
    /// system logs that once).
    const AudioClip* Get() const;

private:
    std::string m_name;
    mutable const AudioClip* m_clip = nullptr;
    mutable uint64_t m_systemSerial = 0;  // which AudioSystem m_clip came from; 0 = not looked up
};

}  // namespace eng
