// Steady play allocates nothing: the pooled players, the music fade and the frame pass, once
// every clip has been loaded. Counted through the test program's own operator new.
#include <gtest/gtest.h>

#include "AudioTestFiles.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/World.h"
#include "Support/CountingAllocator.h"

namespace eng::test {
namespace {

TEST(AudioAllocation, SteadyPlayAllocatesNothing) {
    World world;
    AudioFixture fx;
    std::vector<AudioSource*> pool;
    for (int i = 0; i < 32; ++i) {
        auto* s = world.CreateObject("SFX_Pool_" + std::to_string(i))->AddComponent<AudioSource>();
        s->SetSpatialBlend(0.5f);
        s->SetDistanceRange(0.1f, 1.5f);
        pool.push_back(s);
    }
    auto* music = world.CreateObject("AUDIO_Music")->AddComponent<AudioSource>();
    music->SetOutputGroup(AudioGroup::Music);
    music->SetLoop(true);
    music->SetClip("long");
    AudioClipRef beep("beep"), loop("loop");
    const AudioClip* clips[] = {beep.Get(), loop.Get(), fx.audio.LoadClip("long")};
    fx.audio.Mixer().ExposeParameter("VOL_SFX", AudioGroup::SFX);

    int next = 0;
    auto frame = [&](int i) {
        AudioSource* player = pool[next];
        next = (next + 1) % 32;
        player->Stop();
        player->SetClip(clips[i % 3]);
        player->transform().SetPosition(Vec3{(i % 7) * 0.2f, 0, 0});
        player->Play();
        if (i % 50 == 0) music->Play();
        music->SetVolume(1.0f - (i % 50) / 50.0f);
        fx.audio.Mixer().SetFloat("VOL_SFX", -(i % 30) * 1.0f);
        fx.audio.SetListener({(i % 11) * 0.1f, 0, 0});
        fx.audio.Update(1.0f / 60.0f);
    };
    for (int i = 0; i < 200; ++i) frame(i);  // warm-up
    {
        testsupport::AllocationCount counting;
        for (int i = 200; i < 1200; ++i) frame(i);
        EXPECT_EQ(counting.Allocations(), 0);
    }
    // The record is a ring: it went round without allocating.
    EXPECT_GT(fx.Record().DroppedEvents(), 0);
    EXPECT_GT(fx.Record().Count(AudioEvent::Kind::Play), 0);
}

}  // namespace
}  // namespace eng::test
