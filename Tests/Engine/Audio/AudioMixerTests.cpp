// The three groups, their routing under Master, and parameters exposed by name.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioGain.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Log.h"

namespace eng {
namespace {

// Sets the three groups in decibels and reads back linear gains. A group under Master is heard at
// its own gain times Master's, and Master at its own alone. In the second row -6.0206 dB is x0.5,
// so Music gives 0.5 * 1 = 0.5 and SFX 0.5 * 0.5 = 0.25. Each row builds its own mixer, so no
// level carries over.
TEST(AudioMixer, GroupsRouteUnderMaster) {
    struct Case {
        float master, music, sfx;
        float musicGain, sfxGain, masterGain;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {-6.0206f, 0.0f, -6.0206f, 0.5f, 0.25f, 0.5f},
        {0.0f, -20.0f, -80.0f, 0.1f, 0.0f, 1.0f},
        {-80.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // master off silences everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.music << " " << c.sfx);
        AudioMixer mixer;
        mixer.SetGroupDecibels(AudioGroup::Master, c.master);
        mixer.SetGroupDecibels(AudioGroup::Music, c.music);
        mixer.SetGroupDecibels(AudioGroup::SFX, c.sfx);
        EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), c.musicGain, 1e-4f);
        EXPECT_NEAR(mixer.GroupGain(AudioGroup::SFX), c.sfxGain, 1e-4f);
        EXPECT_NEAR(mixer.GroupGain(AudioGroup::Master), c.masterGain, 1e-4f);
    }
}

// An exposed name is a second way to reach a group's level, so a value written through one name
// can be read through the other.
TEST(AudioMixer, GameNamedParametersReachTheirGroups) {
    AudioMixer mixer;
    mixer.ExposeParameter("VOL_Master", AudioGroup::Master);
    mixer.ExposeParameter("VOL_Music", AudioGroup::Music);
    mixer.ExposeParameter("VOL_SFX", AudioGroup::SFX);

    EXPECT_TRUE(mixer.SetFloat("VOL_Music", -18.0f));
    EXPECT_TRUE(mixer.SetFloat("VOL_SFX", -100.0f));   // clamped to silence
    EXPECT_TRUE(mixer.SetFloat("VOL_Master", 50.0f));  // clamped to +20
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("VOL_Music", db));
    EXPECT_FLOAT_EQ(db, -18.0f);
    ASSERT_TRUE(mixer.GetFloat("VOL_SFX", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    ASSERT_TRUE(mixer.GetFloat("Master", db));  // the group's own name reads the same value
    EXPECT_FLOAT_EQ(db, 20.0f);
    // Compared exactly: by formula -80 dB would be x0.0001, and Master at +20 dB would raise that
    // to 0.001. The floor therefore has to mean a true zero.
    EXPECT_EQ(mixer.GroupGain(AudioGroup::SFX), 0.0f);
}

TEST(AudioMixer, UnknownParameterOrNaNChangesNothingAndIsLoggedOnce) {
    LogCapture log;
    AudioMixer mixer;
    mixer.SetGroupDecibels(AudioGroup::Music, -3.0f);
    EXPECT_FALSE(mixer.SetFloat("VOL_Musik", -10.0f));
    EXPECT_FALSE(mixer.SetFloat("VOL_Musik", -10.0f));
    // "Music" is a valid name, so the NaN alone is the reason for the refusal.
    EXPECT_FALSE(mixer.SetFloat("Music", std::nanf("")));
    // Starts at a value no group holds, to show that a failed read leaves the output untouched.
    float db = 1;
    EXPECT_FALSE(mixer.GetFloat("VOL_Musik", db));
    EXPECT_EQ(db, 1.0f);
    EXPECT_EQ(mixer.GroupDecibels(AudioGroup::Music), -3.0f);
    // Two failed writes and one failed read of the same name share a single log line.
    EXPECT_EQ(log.Count("no parameter 'VOL_Musik'"), 1);
    EXPECT_TRUE(log.Contains("Master, Music, SFX"));  // the error says what exists
}

TEST(AudioMixer, GroupNamesParseInAnyCase) {
    AudioGroup g = AudioGroup::Master;
    EXPECT_TRUE(AudioMixer::GroupFromName("sfx", g));
    EXPECT_EQ(g, AudioGroup::SFX);
    EXPECT_TRUE(AudioMixer::GroupFromName("Music", g));
    EXPECT_EQ(g, AudioGroup::Music);
    EXPECT_FALSE(AudioMixer::GroupFromName("Voice", g));
    EXPECT_FALSE(AudioMixer::GroupFromName("", g));
}

}  // namespace
}  // namespace eng
