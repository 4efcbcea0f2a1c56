// The SDL_mixer back end on SDL's "dummy" driver (a device that mixes and discards), and the
// limiter that keeps the mix from clipping.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "AudioTestFiles.h"
#include "Engine/Audio/AudioGain.h"
#include "Engine/Audio/BusLimiter.h"
#include "Engine/Audio/SdlMixerBackend.h"

namespace eng::test {
namespace {

TEST(BusLimiter, ThirtyTwoFullScaleVoicesStayUnderTheCeiling) {
    BusLimiter limiter(44100);
    std::vector<float> mix(2 * 4096);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = ((i / 2 / 50) % 2 ? 32.0f : -32.0f);  // 32 squares in phase
    limiter.Process(mix.data(), 4096, 2);
    for (float s : mix) ASSERT_LE(std::fabs(s), BusLimiter::kCeiling + 1e-6f);
    EXPECT_LT(limiter.Envelope(), 0.1f);
}

TEST(BusLimiter, OneQuietVoicePassesWithOnlyTheTrim) {
    BusLimiter limiter(44100);
    std::vector<float> mix(2 * 1024, 0.5f);
    limiter.Process(mix.data(), 1024, 2);
    for (float s : mix) ASSERT_NEAR(s, 0.5f * DecibelsToGain(BusLimiter::kTrimDecibels), 1e-6f);
    EXPECT_FLOAT_EQ(limiter.Envelope(), 1.0f);
}

TEST(BusLimiter, GainRecoversAfterALoudMoment) {
    BusLimiter limiter(44100);
    std::vector<float> loud(2 * 256, 8.0f), quiet(2 * 44100, 0.1f);
    limiter.Process(loud.data(), 256, 2);
    EXPECT_LT(limiter.Envelope(), 0.5f);
    limiter.Process(quiet.data(), 44100, 2);  // one second: many release time constants
    EXPECT_GT(limiter.Envelope(), 0.999f);
}

TEST(SdlMixerBackend, DummyDeviceOpensLoadsAndPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioFixture fx;
    fx.audio.Init(std::make_unique<SdlMixerBackend>());
    if (std::string(fx.audio.BackendName()) != "SDL_mixer")
        GTEST_SKIP() << "no SDL audio here: " << fx.log.Lines().back().second;
    EXPECT_EQ(fx.audio.Recorder(), nullptr);

    const AudioClip* beep = fx.audio.LoadClip("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->DurationSeconds(), 0.1, 1e-3);
    fx.files.WriteSquareWav("mono.wav", 0.4, 0.5, 1);  // the game's effects are mono
    const AudioClip* mono = fx.audio.LoadClip("mono");
    ASSERT_NE(mono, nullptr);
    EXPECT_NEAR(mono->DurationSeconds(), 0.4, 1e-3);
    fx.files.WriteGarbage("broken.wav");
    EXPECT_EQ(fx.audio.LoadClip("broken"), nullptr);
    EXPECT_TRUE(fx.log.Contains("cannot load clip 'broken'"));

    std::vector<AudioVoice> voices(40);
    for (auto& v : voices) {
        v.SetClip(fx.audio.LoadClip("long"));
        v.SetLoop(true);
        v.Play();
    }
    for (auto& v : voices) EXPECT_TRUE(v.IsPlaying());
    voices[3].Pause();
    EXPECT_TRUE(voices[3].IsPaused());
    voices[3].UnPause();
    fx.audio.Update(1.0f / 60.0f);
    EXPECT_EQ(fx.audio.ChannelsInUse(), 40);
    voices.clear();
    EXPECT_EQ(fx.audio.ChannelsInUse(), 0);
}

TEST(SdlMixerBackend, ThirtyTwoLoudVoicesDoNotClipTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioFixture fx;
    fx.files.WriteSquareWav("loud.wav", 1.0, 1.0);
    auto backend = std::make_unique<SdlMixerBackend>();
    SdlMixerBackend* sdl = backend.get();
    fx.audio.Init(std::move(backend));
    if (std::string(fx.audio.BackendName()) != "SDL_mixer" || !sdl->Limiter())
        GTEST_SKIP() << "no float SDL audio here";

    std::vector<AudioVoice> voices(32);
    for (auto& v : voices) {
        v.SetClip(fx.audio.LoadClip("loud"));
        v.Play();
    }
    // The dummy device mixes on its own thread in real time; wait (up to 5 s) for a few buffers.
    long start = sdl->Limiter()->FramesProcessed();
    for (int waited = 0; waited < 5000 && sdl->Limiter()->FramesProcessed() < start + 8192; waited += 10) SDL_Delay(10);
    ASSERT_GE(sdl->Limiter()->FramesProcessed(), start + 8192);
    EXPECT_GT(sdl->Limiter()->PeakIn(), 16.0f);                          // the float mix kept the true sum...
    EXPECT_LE(sdl->Limiter()->PeakOut(), BusLimiter::kCeiling + 1e-5f);  // ...and the limiter tamed it
}

}  // namespace
}  // namespace eng::test
