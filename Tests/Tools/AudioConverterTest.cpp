#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AssetBuild/AssetError.h"
#include "AssetBuild/FileIO.h"
#include "AssetBuild/MusicRenderer.h"
#include "AssetBuild/MusicScore.h"
#include "AssetBuild/SfxRecipe.h"
#include "AssetBuild/SfxSynth.h"
#include "AssetBuild/WavEncoder.h"
#include "Tools/ToolTestFiles.h"

namespace tools {
namespace {

std::string Fixture(const char* name) { return FileIO::ReadText(test::DataDir() / "Assets/Audio" / name); }

TEST(SfxSynth, WavHeaderAndLengthMatchTheRecipe) {
    // 0.02 s sustain + 0.03 s decay at 44.1 kHz.
    SfxRecipe recipe = SfxRecipe::Parse(Fixture("sfx_test_blip.sfx.json"), "blip");
    test::WavFile wav = test::ParseWav(WavEncoder::Encode(SfxSynth::Render(recipe)));
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, 44100u);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.Frames(), size_t(std::ceil(0.05 * 44100)));
}

TEST(SfxSynth, PeakLandsOnTheRecipeLevelAndEndsSilent) {
    const double levels[] = {-6.0, -12.0, -20.0};
    for (double db : levels) {
        SfxRecipe recipe = SfxRecipe::Parse(Fixture("sfx_test_blip.sfx.json"), "blip");
        recipe.peakDb = db;
        AudioBuffer audio = SfxSynth::Render(recipe);
        EXPECT_NEAR(audio.PeakDb(), db, 0.01);
        EXPECT_EQ(audio.At(0, 0), 0.0f);
        EXPECT_EQ(audio.At(audio.Frames() - 1, 0), 0.0f);
    }
}

TEST(SfxSynth, LayersWithDelayExtendTheEffect) {
    SfxRecipe recipe = SfxRecipe::Parse(R"({"layers": [
        {"wave": "noise", "envelope": {"decay": 0.1}, "frequency": 200},
        {"wave": "sine", "delay": 0.15, "envelope": {"sustain": 0.05}, "frequency": 100}]})",
                                        "layers");
    AudioBuffer audio = SfxSynth::Render(recipe);
    EXPECT_EQ(audio.Frames(), size_t(std::ceil(0.2 * 44100)));
    // Quiet gap between the noise burst and the delayed tone.
    EXPECT_EQ(audio.At(size_t(0.12 * 44100), 0), 0.0f);
    EXPECT_NE(audio.At(size_t(0.17 * 44100), 0), 0.0f);
}

TEST(SfxSynth, SameRecipeSameSamples) {
    SfxRecipe recipe = SfxRecipe::Parse(R"({"wave": "noise", "envelope": {"decay": 0.05}, "frequency": 500})", "n");
    EXPECT_EQ(SfxSynth::Render(recipe).Samples(), SfxSynth::Render(recipe).Samples());
}

TEST(MusicRenderer, LoopLengthIsExactAndSeamIsContinuous) {
    MusicScore score = MusicScore::Parse(Fixture("music_test_loop.music.json"), "loop");
    AudioBuffer audio = MusicRenderer::Render(score);
    // 8 sixteenth steps at 240 beats a minute: half a second.
    EXPECT_EQ(audio.Frames(), 22050u);
    EXPECT_EQ(audio.Channels(), 2);
    // The jump from the last sample to the first is no bigger than the largest jump between
    // neighbours inside the loop (the last note's release rings on over the start).
    for (int channel = 0; channel < 2; ++channel) {
        float largestStep = 0.0f;
        for (size_t i = 1; i < audio.Frames(); ++i) {
            largestStep = std::max(largestStep, std::fabs(audio.At(i, channel) - audio.At(i - 1, channel)));
        }
        float seam = std::fabs(audio.At(0, channel) - audio.At(audio.Frames() - 1, channel));
        EXPECT_LE(seam, largestStep) << "channel " << channel;
        EXPECT_LT(seam, 0.05f) << "channel " << channel;
    }
    // The tail really wraps: the first sample is not silence.
    EXPECT_NE(audio.At(0, 0), 0.0f);
}

TEST(MusicRenderer, WavHeaderIsStereoAndPeakOnTarget) {
    MusicScore score = MusicScore::Parse(Fixture("music_test_loop.music.json"), "loop");
    AudioBuffer audio = MusicRenderer::Render(score);
    EXPECT_NEAR(audio.PeakDb(), score.peakDb, 0.01);
    test::WavFile wav = test::ParseWav(WavEncoder::Encode(audio));
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.Frames(), 22050u);
}

TEST(MusicScore, ReadsNotesHoldsAndHits) {
    MusicScore score = MusicScore::Parse(R"({"tempo": 120,
        "instruments": {"lead": {"wave": "square"}, "kick": {"wave": "sine", "frequency": 50}},
        "patterns": {"A": {"length": 4, "tracks": {"lead": ["A4 - c5 .", ". . . Bb3"], "kick": "x . o ."}}},
        "song": ["A", "A"]})",
                                         "s");
    EXPECT_EQ(score.TotalSteps(), 8);
    std::vector<MusicNote> notes = score.SongNotes();
    ASSERT_EQ(notes.size(), 10u);
    EXPECT_NEAR(notes[0].frequency, 440.0, 1e-9);
    EXPECT_EQ(notes[0].lengthSteps, 2);
    EXPECT_NEAR(notes[1].frequency, 523.2511, 1e-3);
    EXPECT_DOUBLE_EQ(notes[1].velocity, 0.6);
    EXPECT_NEAR(notes[2].frequency, 233.0819, 1e-3);
    EXPECT_DOUBLE_EQ(notes[4].velocity, 0.5);  // "o"
    EXPECT_EQ(notes[5].startStep, 4);          // second pass of the pattern
}

struct BadSource {
    const char* text;
    int line;
    const char* fragment;
};

void ExpectRejected(const BadSource& c, bool music) {
    try {
        if (music) {
            MusicScore::Parse(c.text, "bad.music.json");
        } else {
            SfxRecipe::Parse(c.text, "bad.sfx.json");
        }
        ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), music ? "bad.music.json" : "bad.sfx.json");
        EXPECT_EQ(e.Line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
}

TEST(SfxRecipe, RejectsMalformedRecipeWithFileAndLine) {
    const BadSource cases[] = {
        {"{\n\"wave\": \"square\",\n\"frequency\": 440\n", 4, "expected ',' or '}'"},
        {"{\n\"wave\": \"sqare\",\n\"envelope\": {\"decay\": 0.1}, \"frequency\": 440}", 2, "must be one of"},
        {"{\"wave\": \"sine\",\n\"envelope\": {\"decay\": 0.1},\n\"frequency\": 440,\n\"slid\": 1}", 4,
         "unknown member \"slid\""},
        {"{\"wave\": \"sine\", \"envelope\": {\"decay\": 0.1},\n\"frequency\": -5}", 2, "must be between"},
        {"{\"wave\": \"sine\", \"frequency\": 440}", 1, "missing \"envelope\""},
        {"{\"layers\": [\n{\"wave\": \"sine\", \"envelope\": {\"decay\": 0.1}, \"frequency\": 440},\n{\"wave\": 3}]}",
         3, "must be a string"},
        {"{\"wave\": \"sine\",\n\"envelope\": {\"decay\": 0.1},\n\"wave\": \"saw\", \"frequency\": 440}", 3,
         "duplicate member \"wave\""},
        {"{\"wave\": \"sine\",\n\"frequency\": 440,\n}", 3, "syntax error"},
        {"{\"wave\": \"sine\", \"envelope\": {\"decay\": 0.1},\n\"frequency\": 440\n\"slide\": 1}", 3,
         "expected ',' or '}'"},
    };
    for (const auto& c : cases) ExpectRejected(c, false);
}

TEST(MusicScore, RejectsMalformedScoreWithFileAndLine) {
    const char* head = "{\"tempo\": 120,\n\"instruments\": {\"lead\": {\"wave\": \"saw\"}},\n\"patterns\": {\n";
    const std::string cases[][3] = {
        {"\"A\": {\"length\": 4, \"tracks\": {\n\"lead\": \"C4 - .\"}}},\n\"song\": [\"A\"]}", "5", "line has 3 steps"},
        {"\"A\": {\"length\": 4, \"tracks\": {\n\"lead\": \"C4 H4 . .\"}}},\n\"song\": [\"A\"]}", "5",
         "\"H4\" is not a note"},
        {"\"A\": {\"length\": 2, \"tracks\": {\n\"lead\": \"- C4\"}}},\n\"song\": [\"A\"]}", "5", "holds nothing"},
        {"\"A\": {\"length\": 2, \"tracks\": {\n\"bass\": \"C4 .\"}}},\n\"song\": [\"A\"]}", "5",
         "no instrument named \"bass\""},
        {"\"A\": {\"length\": 2, \"tracks\": {\"lead\": \"C4 .\"}}},\n\"song\": [\n\"B\"]}", "6",
         "no pattern named \"B\""},
        // 128 s a pattern: the fifth play of it passes ten minutes.
        {"\"A\": {\"length\": 1024, \"tracks\": {}}},\n\"song\": [\"A\", \"A\", \"A\", \"A\", \"A\"]}", "5",
         "the song lasts more than 600 s"},
    };
    for (const auto& c : cases) {
        std::string text = head + c[0];
        ExpectRejected({text.c_str(), std::stoi(c[1]), c[2].c_str()}, true);
    }
}

}  // namespace
}  // namespace tools
