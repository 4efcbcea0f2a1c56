#pragma once
// Sound files made on the spot for the audio tests: a temporary asset root with Audio/ under it,
// and a headless AudioSystem reading from it.
#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Log.h"

namespace eng::test {

class AudioTestFiles {
public:
    AudioTestFiles() {
        static int counter = 0;
        m_root = std::filesystem::temp_directory_path() /
                 ("audio-tests-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_root / "Audio");
    }
    ~AudioTestFiles() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    std::string Root() const { return m_root.string(); }
    std::filesystem::path PathOf(const std::string& relative) const { return m_root / "Audio" / relative; }

    /// 16-bit 44.1 kHz square wave at `amplitude` (1 = full scale), stereo or mono.
    void WriteSquareWav(const std::string& relative, double seconds, double amplitude = 0.5, int channels = 2,
                        double frequency = 441.0) {
        const int rate = 44100;
        int frames = static_cast<int>(seconds * rate);
        std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
        for (int f = 0; f < frames; ++f) {
            bool high = std::fmod(f * frequency / rate, 1.0) < 0.5;
            int16_t v = static_cast<int16_t>((high ? 1 : -1) * amplitude * 32767.0);
            for (int c = 0; c < channels; ++c) samples[f * channels + c] = v;
        }
        uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
        std::ofstream out = Open(relative);
        out.write("RIFF", 4);
        Put32(out, 36 + dataBytes);
        out.write("WAVE", 4);
        out.write("fmt ", 4);
        Put32(out, 16);
        Put16(out, 1);
        Put16(out, channels);
        Put32(out, rate);
        Put32(out, rate * channels * 2);
        Put16(out, channels * 2);
        Put16(out, 16);
        out.write("data", 4);
        Put32(out, dataBytes);
        out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    }

    /// Only the headers of an Ogg Vorbis file (enough for the null back end to know its length).
    void WriteOggHeaders(const std::string& relative, uint64_t frames, uint32_t rate = 44100) {
        std::ofstream out = Open(relative);
        auto page = [&](uint64_t granule, const std::string& packet) {
            out.write("OggS", 4);
            out.put(0);
            out.put(0);
            for (int i = 0; i < 8; ++i) out.put(static_cast<char>(granule >> (8 * i)));
            for (int i = 0; i < 12; ++i) out.put(0);  // serial, sequence, checksum
            out.put(1);
            out.put(static_cast<char>(packet.size()));
            out << packet;
        };
        std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0') + '\x02';
        for (int i = 0; i < 4; ++i) id += static_cast<char>(rate >> (8 * i));
        id += std::string(30 - id.size(), '\0');
        page(0, id);
        page(frames, std::string(10, '\0'));
    }

    void WriteGarbage(const std::string& relative) { Open(relative) << "this is not a sound file"; }

private:
    std::ofstream Open(const std::string& relative) {
        std::filesystem::create_directories(PathOf(relative).parent_path());
        return std::ofstream(PathOf(relative), std::ios::binary);
    }
    static void Put16(std::ofstream& o, uint16_t v) {
        o.put(char(v & 0xff));
        o.put(char(v >> 8));
    }
    static void Put32(std::ofstream& o, uint32_t v) {
        Put16(o, uint16_t(v & 0xffff));
        Put16(o, uint16_t(v >> 16));
    }

    std::filesystem::path m_root;
};

/// A headless AudioSystem over fresh test files: "beep" (0.1 s), "long" (1 s) and "loop" (0.05 s),
/// with the log captured.
struct AudioFixture {
    AudioFixture() {
        files.WriteSquareWav("beep.wav", 0.1);
        files.WriteSquareWav("long.wav", 1.0);
        files.WriteSquareWav("loop.wav", 0.05);
        audio.Init(true);
        audio.SetAssetRoot(files.Root());
    }
    NullAudioBackend& Record() { return *audio.Recorder(); }
    /// Frame passes of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) audio.Update(1.0f / 60.0f);
    }

    LogCapture log;
    AudioTestFiles files;
    AudioSystem audio;
};

}  // namespace eng::test
