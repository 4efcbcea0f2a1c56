/*
 * Builds the whole file in one buffer sized up front: ByteWriter fills the header field by field,
 * in file order, then a raw pointer writes the samples from where the header ends.
 */
#include "AssetBuild/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tools {

namespace {
constexpr size_t kHeaderBytes = 44;

// Little-endian writes at a fixed place in a buffer that is already the right size.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void Tag(const char (&tag)[5]) {
        std::memcpy(&m_out[m_pos], tag, 4);
        m_pos += 4;
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) m_out[m_pos++] = uint8_t(v >> (8 * i));
    }
    void U16(uint16_t v) {
        m_out[m_pos++] = uint8_t(v);
        m_out[m_pos++] = uint8_t(v >> 8);
    }

private:
    std::vector<uint8_t>& m_out;
    size_t m_pos = 0;
};
}  // namespace

std::vector<uint8_t> WavEncoder::Encode(const AudioBuffer& audio, int sampleRate) {
    const uint16_t channels = uint16_t(audio.Channels());
    const uint32_t dataBytes = uint32_t(audio.Samples().size() * 2);
    std::vector<uint8_t> out(kHeaderBytes + dataBytes);
    ByteWriter w(out);
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 44 - 8 = 36 plus the data.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(channels);
    w.U32(uint32_t(sampleRate));
    w.U32(uint32_t(sampleRate) * channels * 2);
    w.U16(uint16_t(channels * 2));
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    uint8_t* p = out.data() + kHeaderBytes;
    for (float s : audio.Samples()) {
        // Clamping before scaling keeps the result within int16_t: 1.0 gives 32767, -2.0 gives
        // -32767. The unsigned cast keeps the bit pattern for splitting into bytes, low byte
        // first.
        auto v = uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
        *p++ = uint8_t(v);
        *p++ = uint8_t(v >> 8);
    }
    return out;
}

}  // namespace tools
