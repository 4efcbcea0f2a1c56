// Music scores: any text reads to a score or is refused with an AssetError naming the line.
// Scores of up to half a minute are rendered too; longer ones (the reader allows ten minutes)
// only have their notes laid out, so one input stays a fraction of a second.
#include <cstdint>
#include <string>

#include "AssetBuild/AssetError.h"
#include "AssetBuild/MusicRenderer.h"
#include "AssetBuild/MusicScore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const tools::MusicScore score = tools::MusicScore::Parse(text, "fuzz.music.json");
        score.SongNotes();
        if (tools::MusicRenderer::LoopFrames(score) <= size_t(30 * tools::AudioBuffer::kSampleRate))
            tools::MusicRenderer::Render(score);
    } catch (const tools::AssetError&) {}
    return 0;
}
