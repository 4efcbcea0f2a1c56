// The AudioSystem on its null back end: what plays, on which channel, at what gain, and when it
// ends. Voices are used directly here; AudioSourceTests covers the component.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "AudioTestFiles.h"
#include "Engine/Audio/AudioVoice.h"

namespace eng::test {
namespace {

using Kind = AudioEvent::Kind;

// Drives voices directly against a headless system and checks the results in the back end's event
// record. Time moves only when a test calls Frames, in steps of 1/60 s, so the end of a clip can
// be predicted to the frame. Voices declared in a test body are destroyed before the fixture's
// system; the test with an inner system turns that order round on purpose.
class AudioSystemTest : public ::testing::Test, public AudioFixture {};

TEST_F(AudioSystemTest, HeadlessInitSaysSoOnceAndRecords) {
    EXPECT_STREQ(audio.BackendName(), "null");
    EXPECT_EQ(audio.ChannelCount(), AudioSystem::kDefaultChannels);
    EXPECT_EQ(log.Count("Audio:"), 1);
    // Voices are not handed a system when they are made; the one in use is found through
    // Current().
    EXPECT_EQ(AudioSystem::Current(), &audio);
}

TEST_F(AudioSystemTest, RecordsPlayVolumeAndStopWithClipChannelGainLoopAndFrame) {
    AudioVoice voice;
    voice.SetClip(audio.LoadClip("long"));
    voice.SetVolume(0.5f);
    voice.SetLoop(true);
    // Moves the frame counter off zero, so the stamps below show real frame numbers: Play after
    // two passes is 2, the volume change after the third is 3, Stop after the fourth is 4.
    Frames(2);
    voice.Play();
    // Kept now because Stop sets the voice's channel back to -1, and the Stop event must still
    // name the old one.
    const int channel = voice.Channel();
    Frames(1);
    voice.SetVolume(0.25f);
    Frames(1);
    voice.Stop();

    auto events = Record().Events();
    // Has to abort on a mismatch, since the lines below index three entries.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Play);
    EXPECT_EQ(events[0].clip, "long");
    EXPECT_EQ(events[0].channel, channel);
    EXPECT_FLOAT_EQ(events[0].gain, 0.5f);
    EXPECT_TRUE(events[0].loop);
    EXPECT_EQ(events[0].frame, 2);
    EXPECT_EQ(events[1].kind, Kind::Volume);
    EXPECT_FLOAT_EQ(events[1].gain, 0.25f);
    EXPECT_EQ(events[1].frame, 3);
    EXPECT_EQ(events[2].kind, Kind::Stop);
    EXPECT_EQ(events[2].clip, "long");
    EXPECT_EQ(events[2].channel, channel);
    EXPECT_EQ(events[2].frame, 4);
    EXPECT_EQ(voice.Channel(), -1);
    EXPECT_EQ(audio.ChannelsInUse(), 0);
}

TEST_F(AudioSystemTest, GainIsMasterTimesGroupTimesVolume) {
    audio.Mixer().SetGroupDecibels(AudioGroup::Master, -6.0206f);  // x0.5
    audio.Mixer().SetGroupDecibels(AudioGroup::SFX, -20.0f);       // x0.1
    audio.Mixer().SetGroupDecibels(AudioGroup::Music, 0.0f);
    AudioVoice sfx, music, master;
    for (AudioVoice* v : {&sfx, &music, &master}) {
        v->SetClip(audio.LoadClip("long"));
        v->SetVolume(0.8f);
    }
    music.SetGroup(AudioGroup::Music);
    master.SetGroup(AudioGroup::Master);
    for (AudioVoice* v : {&sfx, &music, &master}) v->Play();
    // The sfx voice never sets a group and lands in SFX by default: 0.5 * 0.1 * 0.8 = 0.04.
    EXPECT_NEAR(sfx.CurrentGain(), 0.04f, 1e-4f);
    EXPECT_NEAR(music.CurrentGain(), 0.4f, 1e-4f);
    // A voice directly on Master gets that gain once, 0.5 * 0.8 = 0.4; applied twice it would be
    // 0.2.
    EXPECT_NEAR(master.CurrentGain(), 0.4f, 1e-4f);

    // A change of a group is heard by every voice in it at the next frame pass.
    audio.Mixer().SetGroupDecibels(AudioGroup::SFX, -80.0f);
    Frames(1);
    EXPECT_EQ(sfx.CurrentGain(), 0.0f);
    EXPECT_EQ(Record().ChannelGain(sfx.Channel()), 0.0f);
    EXPECT_NEAR(music.CurrentGain(), 0.4f, 1e-4f);
    // Three voices were updated in that pass, but only the sfx one changed.
    EXPECT_EQ(Record().Count(Kind::Volume), 1);  // unchanged gains are not sent again
}

TEST_F(AudioSystemTest, DistanceRolloffFollowsTheListener) {
    AudioVoice voice;
    voice.SetClip(audio.LoadClip("long"));
    voice.SetLoop(true);
    // The blend mixes a flat part with a positional part: gain = (1 - blend) + blend * roll-off.
    // At 1.15 away the roll-off is (1.5 - 1.15) / 1.4 = 0.25, so the gain is 0.5 + 0.5 * 0.25 =
    // 0.625.
    voice.SetSpatialBlend(0.5f);
    voice.SetDistanceRange(0.1f, 1.5f);
    voice.SetPosition({2.0f, 1.0f, 0.0f});
    struct Case {
        Vec3 listener;
        float gain;
    };
    const Case cases[] = {
        {{2.0f, 1.0f, 0.0f}, 1.0f},     // on top of it
        {{2.0f, 0.2f, 0.0f}, 0.75f},    // 0.8 away: roll-off 0.5, half of it positional
        {{2.0f, -5.0f, 0.0f}, 0.5f},    // out of range: the flat half remains
        {{2.0f, 1.0f, 1.15f}, 0.625f},  // z counts too
    };
    voice.Play();
    for (const Case& c : cases) {
        audio.SetListener(c.listener);
        // A moved listener is heard from the next frame pass on.
        Frames(1);
        EXPECT_NEAR(voice.CurrentGain(), c.gain, 1e-4f);
    }
}

TEST_F(AudioSystemTest, OneShotEndsAfterItsLengthAndFreesItsChannel) {
    AudioVoice voice;
    voice.SetClip(audio.LoadClip("beep"));  // 0.1 s: six frames of 1/60 s
    voice.Play();
    Frames(5);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(audio.ChannelsInUse(), 1);
    // The sixth pass reaches 0.1 s, and the channel is released in that same pass.
    Frames(1);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Channel(), -1);
    EXPECT_EQ(audio.ChannelsInUse(), 0);
    EXPECT_EQ(Record().Count(Kind::Stop), 0);  // it ended; nobody stopped it
}

TEST_F(AudioSystemTest, LoopKeepsPlayingAndPausedTimeDoesNotCount) {
    AudioVoice loop, oneShot;
    loop.SetClip(audio.LoadClip("loop"));  // 0.05 s
    loop.SetLoop(true);
    oneShot.SetClip(audio.LoadClip("beep"));
    loop.Play();
    oneShot.Play();
    oneShot.Pause();
    // Ten seconds: 200 turns of the loop, and 100 times the length of the paused beep.
    Frames(600);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_TRUE(oneShot.IsPaused());
    EXPECT_FALSE(oneShot.IsPlaying());
    oneShot.UnPause();
    // The beep was paused before any time had passed, so all six of its frames are still to come:
    // it plays through five and ends on the sixth.
    Frames(5);
    EXPECT_TRUE(oneShot.IsPlaying());
    Frames(1);
    EXPECT_FALSE(oneShot.IsPlaying());
    EXPECT_EQ(Record().Count(Kind::Pause), 1);
    EXPECT_EQ(Record().Count(Kind::Resume), 1);
}

TEST_F(AudioSystemTest, PlayAgainRestartsOnTheSameChannel) {
    AudioVoice voice;
    voice.SetClip(audio.LoadClip("beep"));
    voice.Play();
    int channel = voice.Channel();
    // Four of the beep's six frames are used up. If the restart kept the old time, the voice would
    // end on the second of the next five passes.
    Frames(4);
    voice.Play();
    EXPECT_EQ(voice.Channel(), channel);
    Frames(5);
    EXPECT_TRUE(voice.IsPlaying());  // counted from the restart
    EXPECT_EQ(Record().Count(Kind::Play, "beep"), 2);
    // Restarting a voice that is still sounding records a Stop for the old play, unlike a clip
    // that reaches its end.
    EXPECT_EQ(Record().Count(Kind::Stop, "beep"), 1);  // the first one was cut off
}

TEST_F(AudioSystemTest, StoppedChannelsAreReused) {
    std::array<AudioVoice, 2> voices;
    for (auto& v : voices) v.SetClip(audio.LoadClip("long"));
    // Three times as many plays as the pool has channels at the start: if Stop leaked channels,
    // the pool would have to grow or run out, and ChannelCount would not stay at its default.
    for (int round = 0; round < 3 * AudioSystem::kDefaultChannels; ++round) {
        voices[round % 2].Play();
        voices[round % 2].Stop();
    }
    EXPECT_EQ(audio.ChannelCount(), AudioSystem::kDefaultChannels);
    EXPECT_EQ(audio.ChannelsInUse(), 0);
    // A finished one-shot's channel comes back too.
    voices[0].SetClip(audio.LoadClip("beep"));
    voices[0].Play();
    Frames(6);
    EXPECT_EQ(audio.ChannelsInUse(), 0);
}

TEST_F(AudioSystemTest, FortySimultaneousPlaysAllSoundOnTheirOwnChannels) {
    std::vector<AudioVoice> voices(40);
    const AudioClip* clip = audio.LoadClip("long");
    for (auto& v : voices) {
        v.SetClip(clip);
        v.Play();
    }
    // Sized after the plays, because the pool may grow while voices start and a channel number
    // must fit as an index.
    std::vector<bool> seen(audio.ChannelCount(), false);
    for (auto& v : voices) {
        ASSERT_TRUE(v.IsPlaying());
        ASSERT_FALSE(seen[v.Channel()]) << "channel " << v.Channel() << " used twice";
        seen[v.Channel()] = true;
    }
    EXPECT_EQ(Record().Count(Kind::Play), 40);
    // No voice was cut off to make room for another.
    EXPECT_EQ(Record().Count(Kind::Stop), 0);
}

TEST_F(AudioSystemTest, MoreVoicesThanChannelsGrowsThePoolThenDropsWithOneWarning) {
    // Two more than the pool can ever hold, so the last two plays are dropped, and both together
    // give one warning.
    std::vector<AudioVoice> voices(AudioSystem::kMaxChannels + 2);
    const AudioClip* clip = audio.LoadClip("long");
    for (auto& v : voices) {
        v.SetClip(clip);
        v.Play();
    }
    EXPECT_EQ(audio.ChannelCount(), AudioSystem::kMaxChannels);
    EXPECT_EQ(audio.ChannelsInUse(), AudioSystem::kMaxChannels);
    EXPECT_FALSE(voices.back().IsPlaying());
    EXPECT_TRUE(voices[AudioSystem::kMaxChannels - 1].IsPlaying());
    EXPECT_EQ(log.Count("new sounds are dropped"), 1);
    // Moving voices (the vector grows) keeps their channels.
    voices.reserve(voices.capacity() + 1);
    EXPECT_TRUE(voices[AudioSystem::kMaxChannels - 1].IsPlaying());
    // Stopping through the moved object must free exactly the one channel it took along.
    voices[0].Stop();
    EXPECT_EQ(voices[0].Channel(), -1);
    EXPECT_EQ(audio.ChannelsInUse(), AudioSystem::kMaxChannels - 1);
    Frames(1);  // the frame pass reaches every moved voice
    EXPECT_EQ(audio.ChannelsInUse(), AudioSystem::kMaxChannels - 1);
    // Destroying a playing voice frees its channel without a call to Stop.
    voices.clear();
    EXPECT_EQ(audio.ChannelsInUse(), 0);
}

TEST_F(AudioSystemTest, MissingClipLogsOnceAndPlaysNothing) {
    EXPECT_EQ(audio.LoadClip("sfx/nothing_here"), nullptr);
    EXPECT_EQ(audio.LoadClip("sfx/nothing_here"), nullptr);
    AudioClipRef ref("sfx/nothing_here");
    EXPECT_EQ(ref.Get(), nullptr);
    AudioVoice voice;
    // A null clip is accepted, and Play then does nothing: no channel is taken and no event is
    // recorded.
    voice.SetClip(ref.Get());
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(Record().EventCount(), 0);
    // Four lookups, two through the system and two through the ref, give one log line.
    EXPECT_EQ(log.Count("no sound file for clip 'sfx/nothing_here'"), 1);
    EXPECT_TRUE(log.Contains("sfx/nothing_here.wav or .ogg"));
}

TEST_F(AudioSystemTest, ClipFilesByNameTable) {
    files.WriteSquareWav("sfx/door_shut.wav", 0.25);
    files.WriteSquareWav("sfx/mono.wav", 0.4, 0.5, 1);
    files.WriteOggHeaders("music/theme.ogg", 44100 * 3);
    // The two files called "both" differ in length, so the duration shows which one was loaded.
    files.WriteSquareWav("both.wav", 0.5);
    files.WriteOggHeaders("both.ogg", 44100 * 9);
    files.WriteGarbage("broken.wav");
    files.WriteGarbage("broken.ogg");
    struct Case {
        const char* name;
        // -1 marks a name that must fail, and only then does `logged` hold the text to look for.
        double seconds;
        const char* logged;
    };
    const Case cases[] = {
        {"sfx/door_shut", 0.25, nullptr},
        {"sfx/mono", 0.4, nullptr},
        {"music/theme", 3.0, nullptr},  // .ogg when there is no .wav
        {"both", 0.5, nullptr},         // .wav first
        {"both.ogg", 9.0, nullptr},     // an extension names the file exactly
        {"broken", -1, "cannot load clip 'broken'"},
        {"broken.ogg", -1, "not an Ogg file"},
        {"../escape", -1, "bad clip name"},
        {"/etc/passwd", -1, "bad clip name"},
        {"", -1, "bad clip name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip* clip = audio.LoadClip(c.name);
        if (c.seconds < 0) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_NEAR(clip->DurationSeconds(), c.seconds, 1e-3);
            // The same pointer comes back, so a second load does not make a second clip.
            EXPECT_EQ(audio.LoadClip(c.name), clip);  // cached
        }
    }
}

TEST_F(AudioSystemTest, TruncatedWavCountsOnlyWhatIsThere) {
    files.WriteSquareWav("cut.wav", 1.0);
    // Keeps the 44-byte header, which still announces one second. Stereo 16-bit takes 4 bytes a
    // frame, so the 88200 bytes left are 22050 frames, or 0.5 s at 44.1 kHz.
    std::filesystem::resize_file(files.PathOf("cut.wav"), 44 + 44100 * 4 / 2);  // half the samples
    const AudioClip* clip = audio.LoadClip("cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->DurationSeconds(), 0.5, 1e-3);
}

TEST_F(AudioSystemTest, VoicesOutliveTheirSystemSafely) {
    // Held outside the inner block so that the voice lives longer than the system it plays on.
    auto voice = std::make_unique<AudioVoice>();
    {
        AudioSystem other;
        other.SetAssetRoot(files.Root());
        voice->SetClip(other.LoadClip("long"));
        voice->Play();
        EXPECT_TRUE(voice->IsPlaying());
    }
    // The inner system is gone: the voice is silent, and its old clip is not used again.
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Channel(), -1);
    // The fixture's own system is still alive, but Current() does not fall back to it when the
    // inner one goes.
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    // The clip belonged to the destroyed system, so Play must not reach through the old pointer.
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioSystemTest, InitAgainStopsEverythingAndForgetsClipsOfTheOldOutput) {
    AudioVoice voice;
    AudioClipRef ref("long");
    voice.SetClip(ref.Get());
    voice.SetLoop(true);
    voice.Play();
    // The fixture has already called Init once. The second call replaces the output, and with it
    // go the running voices and the loaded clips.
    audio.Init(true);
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();  // its clip belonged to the old output
    EXPECT_FALSE(voice.IsPlaying());
    // Unlike the raw pointer kept in the voice, the ref knows its clip by name and can fetch it
    // afresh. Code that holds clips across an Init should therefore hold a ref and set the voice's
    // clip again.
    const AudioClip* again = ref.Get();  // a ref loads again from the new output
    ASSERT_NE(again, nullptr);
    voice.SetClip(again);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(log.Count("Init called again"), 1);
}

}  // namespace
}  // namespace eng::test
