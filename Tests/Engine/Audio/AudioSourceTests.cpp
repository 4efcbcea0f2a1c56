// The AudioSource and AudioListener components in a running world.
#include <gtest/gtest.h>

#include "AudioTestFiles.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/World.h"
#include "Engine/Data/ObjectBuilder.h"

namespace eng::test {
namespace {

using Kind = AudioEvent::Kind;

// Runs sources inside a real World, whose RunFrame drives the audio system's frame pass.
// AudioFixture is a base class, so its audio system is built before the world and destroyed after
// it: sources that die with the world still have a system to give their channels back to. The
// destructor takes the system out of the world first, while both are alive.
class AudioSourceTest : public ::testing::Test, public AudioFixture {
protected:
    AudioSourceTest() { world.AddSystem(&audio); }
    ~AudioSourceTest() override { world.RemoveSystem(&audio); }

    AudioSource* MakeSource(const char* name, const char* clip) {
        GameObject* object = world.CreateObject(name);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0f / 60.0f, false);
    }

    World world;
};

// Hum sets its fields in the scene data; Quiet gives only its type and so shows the defaults.
TEST_F(AudioSourceTest, SceneFieldsSetTheSourceAndPlayOnAwakeStartsIt) {
    Scene* scene = world.CreateScene("AudioScene");
    ObjectBuilder builder("AudioScene.scene.json", scene, false);
    std::string error;
    ASSERT_TRUE(builder.BuildRoots(Json::parse(R"([
        { "name": "Hum", "components": [ { "type": "AudioSource", "clip": "loop", "volume": 0.5,
          "loop": true, "playOnAwake": true, "output": "Music", "spatialBlend": 0.25,
          "minDistance": 0.1, "maxDistance": 1.5 } ] },
        { "name": "Quiet", "components": [ { "type": "AudioSource" } ] } ])"),
                                   error))
        << error;
    auto* hum = world.Find("Hum")->GetComponent<AudioSource>();
    auto* quiet = world.Find("Quiet")->GetComponent<AudioSource>();
    ASSERT_NE(hum, nullptr);
    // No frame has run since the build, so playOnAwake must already have taken effect inside
    // BuildRoots.
    EXPECT_TRUE(hum->IsPlaying());
    ASSERT_NE(hum->Clip(), nullptr);
    EXPECT_EQ(hum->Clip()->Name(), "loop");
    EXPECT_FLOAT_EQ(hum->Volume(), 0.5f);
    EXPECT_TRUE(hum->Loop());
    EXPECT_EQ(hum->OutputGroup(), AudioGroup::Music);
    EXPECT_FLOAT_EQ(hum->SpatialBlend(), 0.25f);
    EXPECT_FLOAT_EQ(hum->MinDistance(), 0.1f);
    EXPECT_FLOAT_EQ(hum->MaxDistance(), 1.5f);
    // Defaults for everything not in the file.
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_EQ(quiet->Clip(), nullptr);
    EXPECT_FLOAT_EQ(quiet->Volume(), 1.0f);
    EXPECT_EQ(quiet->OutputGroup(), AudioGroup::SFX);
    EXPECT_FLOAT_EQ(quiet->SpatialBlend(), 0.0f);
}

// A bad field makes the whole build fail, and the error text must contain the expected fragment.
TEST_F(AudioSourceTest, BadFieldsAreClearErrors) {
    Scene* scene = world.CreateScene("Broken");
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({ "type": "AudioSource", "output": "Voices" })", "mixer group"},
        {R"({ "type": "AudioSource", "clip": 3 })", "sound name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        ObjectBuilder builder("Broken.scene.json", scene, false);
        std::string error;
        // Wraps the component under test in a one-object scene: an array holding object X, whose
        // components array has that single entry.
        Json objects = Json::array({{{"name", "X"}, {"components", Json::array({Json::parse(c.component)})}}});
        EXPECT_FALSE(builder.BuildRoots(objects, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(AudioSourceTest, SourceFollowsItsObjectAndTheListenerFollowsTheCamera) {
    AudioSource* source = MakeSource("Bleep", "long");
    source->SetLoop(true);
    source->SetSpatialBlend(1.0f);
    // Full gain up to 0.1 and silence from 1.5, linear between. At 0.45 the roll-off is (1.5 -
    // 0.45) / (1.5 - 0.1) = 0.75, and a spatial blend of 1 passes it on undiluted.
    source->SetDistanceRange(0.1f, 1.5f);
    GameObject* camera = world.CreateObject("Camera");
    camera->AddComponent<AudioListener>();
    source->Play();

    struct Case {
        Vec3 source;
        Vec3 camera;
        float gain;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 1.0f},
        {{0.45f, 0, 0}, {0, 0, 0}, 0.75f},
        {{3.84f, 0, 0}, {3.84f + 0.8f, 0, 0}, 0.5f},  // the camera moved on with the player
        {{0, 0, 0}, {0, 2.16f, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        source->transform().SetPosition(c.source);
        camera->transform().SetPosition(c.camera);
        RunFrames(1);  // the system's frame pass runs in OnFrameEnd
        EXPECT_NEAR(source->CurrentGain(), c.gain, 1e-4f);
    }
    // Without a listener the last place it was stays.
    camera->GetComponent<AudioListener>()->SetEnabled(false);
    // Puts the camera back on top of the source. If the disabled listener were still followed the
    // gain would be 1; it stays 0 because the last position heard from, 2.16 away, still counts.
    camera->transform().SetPosition({0, 0, 0});
    RunFrames(1);
    EXPECT_NEAR(source->CurrentGain(), 0.0f, 1e-4f);
}

TEST_F(AudioSourceTest, VolumeSetEachFrameFadesWithinTheFrame) {
    AudioSource* music = MakeSource("AUDIO_Music", "long");
    music->SetOutputGroup(AudioGroup::Music);
    music->SetLoop(true);
    music->Play();
    // Ten different volumes, 0.9 down to 0.0, with one frame pass after each, which gives the ten
    // Volume events counted below.
    for (int step = 9; step >= 0; --step) {
        music->SetVolume(step / 10.0f);
        RunFrames(1);
        // Reads the gain the back end was given for the channel, not the value stored in the
        // component.
        EXPECT_NEAR(Record().ChannelGain(music->Voice().Channel()), step / 10.0f, 1e-4f);
    }
    EXPECT_EQ(Record().Count(Kind::Volume), 10);
    EXPECT_TRUE(music->IsPlaying());  // silent is not stopped
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

// Three ways for a source to go out of use, one for each voice. All must stop the sound and hand
// back the channel.
TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsAndFreesTheChannel) {
    AudioSource* a = MakeSource("A", "long");
    AudioSource* b = MakeSource("B", "long");
    AudioSource* c = MakeSource("C", "long");
    for (AudioSource* s : {a, b, c}) s->Play();
    EXPECT_EQ(audio.ChannelsInUse(), 3);
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    world.Destroy(c->gameObject());
    // The counts are read after a full frame, so a destroy that is carried out only at the end of
    // the frame is included.
    RunFrames(1);
    EXPECT_EQ(audio.ChannelsInUse(), 0);
    // One frame is far short of the 1 s clip, so these are real stops and not clips that ran out.
    EXPECT_EQ(Record().Count(Kind::Stop, "long"), 3);
    // A disabled source does not start.
    a->Play();
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AudioSourceTest, ThirtyTwoPooledPlayersInRoundRobin) {
    // The shape the game's audio manager uses: a fixed pool, the next player stopped and reused.
    std::vector<AudioSource*> pool;
    for (int i = 0; i < 32; ++i) {
        AudioSource* s = MakeSource(("SFX_Pool_" + std::to_string(i)).c_str(), "long");
        s->SetSpatialBlend(0.5f);
        s->SetDistanceRange(0.1f, 1.5f);
        pool.push_back(s);
    }
    const AudioClip* clip = audio.LoadClip("long");
    for (int request = 0; request < 40; ++request) {
        // Requests 0 to 31 use each player once; 32 to 39 come back to players 0 to 7, which are
        // still sounding.
        AudioSource* player = pool[request % 32];
        // On the first round this stops a player that is not playing and records nothing, which is
        // why 40 requests leave only 8 Stop events.
        player->Stop();
        player->SetClip(clip);
        player->Play();
        ASSERT_TRUE(player->IsPlaying());
    }
    // Each reused player gave up its old channel before starting again, so the total stays at one
    // channel per player.
    EXPECT_EQ(audio.ChannelsInUse(), 32);
    EXPECT_EQ(Record().Count(Kind::Play), 40);
    EXPECT_EQ(Record().Count(Kind::Stop), 8);  // the 33rd to 40th cut off the oldest
    RunFrames(61);                             // the 1 s clip has ended on every player
    EXPECT_EQ(audio.ChannelsInUse(), 0);
}

}  // namespace
}  // namespace eng::test
