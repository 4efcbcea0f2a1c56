/*
 * Gives each test its own folder on disk to write sources into and read results from, and decodes
 * WAV bytes without using the tool's own encoder. The readers report trouble through their result,
 * an empty vector or a false valid flag, so tests must check that before reading samples.
 */
#pragma once
// Helpers for the asset tool tests: a scratch folder removed afterwards, and a reader for the
// 16-bit WAV files the tool writes.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace tools::test {

inline std::filesystem::path DataDir() { return std::filesystem::path(TEST_DATA_DIR) / "Tools"; }

class ScratchDir {
public:
    // The process id keeps parallel test runs apart and the counter separates folders within one
    // run. Process ids get reused, so leftovers under the same name are removed first.
    ScratchDir() {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("tool-tests-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

    // Creates missing parent folders and writes in binary mode, so line ends stay as given. The
    // stream is a temporary, closed at the end of the statement, so the file is complete when
    // Write returns.
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((m_path / relative).parent_path());
        std::ofstream(m_path / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

// A file that cannot be opened gives an empty vector.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WavFile {
    bool valid = false;
    uint16_t format = 0, channels = 0, bitsPerSample = 0;
    uint32_t sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved

    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    // Stereo frame 3, channel 1 is sample 3 * 2 + 1 = 7. The range is not checked.
    int16_t At(size_t frame, int channel) const { return samples[frame * channels + size_t(channel)]; }
};

// Each byte is widened before shifting, as a high byte shifted by 24 would overflow a signed int.
inline uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

/// Reads the canonical 44-byte-header layout; `valid` says whether every field was consistent.
inline WavFile ParseWav(const std::vector<uint8_t>& b) {
    WavFile w;
    // The size test comes first, so every fixed header offset read below lies inside the data.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVEfmt ", 8) ||
        std::memcmp(b.data() + 36, "data", 4)) {
        return w;
    }
    // The RIFF size leaves out its own 8-byte chunk header, and 16 is the length of the plain PCM
    // format chunk.
    if (Le32(b.data() + 4) != b.size() - 8 || Le32(b.data() + 16) != 16) return w;
    w.format = Le16(b.data() + 20);
    w.channels = Le16(b.data() + 22);
    w.sampleRate = Le32(b.data() + 24);
    w.bitsPerSample = Le16(b.data() + 34);
    uint32_t dataBytes = Le32(b.data() + 40);
    if (dataBytes != b.size() - 44 || w.channels == 0) return w;
    // Two bytes per sample: 44100 Hz stereo needs 176400 bytes per second and 4 bytes per frame.
    if (Le32(b.data() + 28) != w.sampleRate * w.channels * 2 || Le16(b.data() + 32) != w.channels * 2) return w;
    w.samples.resize(dataBytes / 2);
    for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = int16_t(Le16(b.data() + 44 + 2 * i));
    w.valid = true;
    return w;
}

}  // namespace tools::test
