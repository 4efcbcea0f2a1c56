// The sound trigger components: three through the audio manager, three with their own source.
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Util/Audio/PlaySFXAfterDelay.h"
#include "Global/Util/Audio/PlaySFXAfterDelayOnce.h"
#include "Global/Util/Audio/PlaySFXOnAnimationEvent.h"
#include "Global/Util/Audio/PlaySFXOnCollision.h"
#include "Global/Util/Audio/PlaySFXOnPlayerBulletImpact.h"
#include "Global/Util/Audio/PlaySFXOnSpawn.h"

namespace audiotest {
namespace {

// Drives the sound trigger components in the fixture's world and judges them by the Play events
// that the audio record collects. A test builds an object, adds a trigger, then either runs frames
// or calls the trigger's contact or animation handler directly, and counts plays by clip name. The
// manager is made in the constructor, before a test creates its objects, and is handed to
// RunFrames for stepping. Counts add up over a test, so a test that loops over cases clears the
// events at the start of each case.
class SoundTriggerTest : public AudioManagerFixture {
protected:
    SoundTriggerTest() : m_manager(MakeManager()) {}

    eng::GameObject* MakeObject(const char* name, eng::Vec3 at = {}) {
        eng::GameObject* object = m_world.CreateObject(name);
        object->transform().SetPosition(at);
        return object;
    }
    // Returns the source because the delayed triggers are handed theirs through m_gcAudioSource.
    // The animation-event trigger is handed nothing, so it has to find the source on its own
    // object.
    eng::AudioSource* AddSource(eng::GameObject* object, const char* clip) {
        auto* source = object->AddComponent<eng::AudioSource>();
        source->SetClip(clip);
        return source;
    }
    // Only `other` is filled in; the remaining fields keep their defaults, so a trigger under test
    // can judge a contact by nothing but the object it touched.
    static eng::Contact ContactWith(eng::GameObject* other) {
        eng::Contact contact;
        contact.other = other;
        return contact;
    }

    GameAudioManager* m_manager;
};

TEST_F(SoundTriggerTest, SpawnSoundPlaysOnceWhereTheObjectStands) {
    eng::GameObject* missile = MakeObject("Missile", {0.75f, 0.5f, 0.0f});
    missile->AddComponent<PlaySFXOnSpawn>();  // default: the cruise missile
    // Three frames instead of one, so that a sound restarted on a later frame would push the
    // counts below past 1.
    RunFrames(3, m_manager);
    EXPECT_EQ(Plays(ClipName(EGameSFX::_SFX_CRUISE_MISSILE)), 1);
    // Counts plays of all clips together, so an extra sound under another name fails too.
    EXPECT_EQ(Record().Count(eng::AudioEvent::Kind::Play), 1);
    const eng::Vec3 at = m_manager->PoolPlayer(0)->transform().Position();
    EXPECT_FLOAT_EQ(at.x, 0.75f);
    EXPECT_FLOAT_EQ(at.y, 0.5f);
}

TEST_F(SoundTriggerTest, ThreeHitsInOneFrameStartTheCollisionSoundOnce) {
    eng::GameObject* bumper = MakeObject("Bumper");
    auto* trigger = bumper->AddComponent<PlaySFXOnCollision>();
    eng::GameObject* wall = MakeObject("Wall");
    // No frame runs between these calls, so all three contacts fall in the same frame and only the
    // first may start the sound.
    for (int i = 0; i < 3; ++i) trigger->OnContactEnter(ContactWith(wall));
    EXPECT_EQ(Plays(ClipName(EGameSFX::_SFX_NPC_BOUNCE_LOW)), 1);
    // A new frame lifts the limit. The record is not cleared, so the next hit takes the total from
    // 1 to 2.
    RunFrames(1, m_manager);
    trigger->OnContactEnter(ContactWith(wall));
    EXPECT_EQ(Plays(ClipName(EGameSFX::_SFX_NPC_BOUNCE_LOW)), 2);
}

TEST_F(SoundTriggerTest, BulletImpactSoundHearsOnlyPlayerBullets) {
    eng::GameObject* target = MakeObject("Target");
    auto* trigger = target->AddComponent<PlaySFXOnPlayerBulletImpact>();
    // Differs from the default sound, so the test also shows that the field decides what is
    // played.
    trigger->m_iSFX = EGameSFX::_SFX_IMPACT_BULLET_MID;
    struct Case {
        const char* tag;
        int plays;
    };
    // "Player" is a leading part of "PlayerBullet", so a trigger that compared only the start of
    // the tag would fail the first case.
    for (const Case c : {Case{"Player", 0}, Case{"Enemy", 0}, Case{"", 0}, Case{"PlayerBullet", 1}}) {
        SCOPED_TRACE(c.tag);
        Record().ClearEvents();
        eng::GameObject* other = MakeObject("Other");
        other->tag = c.tag;
        trigger->OnContactEnter(ContactWith(other));
        EXPECT_EQ(Plays(ClipName(EGameSFX::_SFX_IMPACT_BULLET_MID)), c.plays);
        // Ends the frame, so each case's contact comes in a frame of its own and no case can use
        // up the next one's single play.
        RunFrames(1, m_manager);
    }
}

TEST_F(SoundTriggerTest, AnimationEventPlaysTheObjectsOwnSource) {
    eng::GameObject* door = MakeObject("Door");
    // Added before the trigger, because a missing source is reported as soon as the trigger is
    // added, as the second half of this test shows.
    AddSource(door, "short");
    auto* trigger = door->AddComponent<PlaySFXOnAnimationEvent>();
    // Calls the handler by its registered name, so the test fails if the registry does not know
    // it.
    ASSERT_TRUE(eng::ComponentRegistry::Get().Call(trigger, "OnAnimationEvent"));
    EXPECT_EQ(Plays("short"), 1);

    // Without a source: the setup check names the object, and the event does nothing.
    eng::GameObject* bare = MakeObject("BareDoor");
    auto* lonely = bare->AddComponent<PlaySFXOnAnimationEvent>();
    // No frame has run since AddComponent, so the message must have been logged while the
    // component was being added.
    EXPECT_TRUE(m_log.Contains("BareDoor"));
    EXPECT_TRUE(m_log.Contains("Assets/Scripts/Global/Util/Audio/PlaySFXOnAnimationEvent"));
    lonely->OnAnimationEvent();
    // Still the door's one play; the record was not cleared in between.
    EXPECT_EQ(Plays("short"), 1);
}

TEST_F(SoundTriggerTest, DelayedOncePlaysAfterItsDelayAndIsRemovedWhenTheClipEnds) {
    eng::GameObject* alarm = MakeObject("Alarm");
    eng::AudioSource* source = AddSource(alarm, "twosec");
    auto* trigger = alarm->AddComponent<PlaySFXAfterDelayOnce>();
    trigger->m_gcAudioSource = source;  // 0.5 s delay by default
    // The trigger removes itself during the test. The Ref then reads false, where the raw pointer
    // would dangle.
    eng::Ref<PlaySFXAfterDelayOnce> ref(trigger);

    // At 60 frames a second, 28 frames are 0.467 s and the 4 that follow make 0.533 s, so the two
    // checks enclose the 0.5 s delay.
    RunFrames(28, m_manager);  // just short of 0.5 s after it first became active
    EXPECT_EQ(Plays("twosec"), 0);
    RunFrames(4, m_manager);
    EXPECT_EQ(Plays("twosec"), 1);
    RunFrames(112, m_manager);  // 2.4 s: the clip still sounds
    EXPECT_TRUE(ref);
    RunFrames(12, m_manager);  // 2.6 s: 2 s after it started, the trigger is gone
    EXPECT_EQ(Plays("twosec"), 1);
    EXPECT_FALSE(ref);
    EXPECT_NE(alarm->GetComponent<eng::AudioSource>(), nullptr);  // only the trigger goes
}

TEST_F(SoundTriggerTest, DelayedSoundPlaysOnceWhileTheGameClockIsPaused) {
    for (const bool bOnce : {false, true}) {
        SCOPED_TRACE(bOnce ? "PlaySFXAfterDelayOnce" : "PlaySFXAfterDelay");
        Record().ClearEvents();
        eng::GameObject* alarm = MakeObject("Alarm");
        eng::AudioSource* source = AddSource(alarm, "short");
        // Both branches convert to the base pointer, so one body tests both classes and expects
        // the same of each, removal included.
        PlaySFXAfterDelay* trigger =
            bOnce ? alarm->AddComponent<PlaySFXAfterDelayOnce>() : alarm->AddComponent<PlaySFXAfterDelay>();
        trigger->m_gcAudioSource = source;
        trigger->m_fDelaySeconds = 0.0f;
        eng::Ref<PlaySFXAfterDelay> ref(trigger);
        RunFrames(2, m_manager);
        EXPECT_EQ(Plays("short"), 1);
        TimerManager::PauseGame();
        RunFrames(60, m_manager);  // 1 s of a 0.1 s clip: it fell silent long ago
        EXPECT_EQ(Plays("short"), 1);
        EXPECT_TRUE(ref);  // its removal waits for the game clock
        TimerManager::UnPauseGame();
        // 12 frames are 0.2 s of running game clock, longer than the 0.1 s clip, so the postponed
        // removal has time to happen.
        RunFrames(12, m_manager);
        EXPECT_EQ(Plays("short"), 1);
        EXPECT_FALSE(ref);
    }
}

TEST_F(SoundTriggerTest, TriggersAreSceneComponentsWithTheirDefaults) {
    struct Case {
        const char* type;
        EGameSFX sfx;
    };
    const Case cases[] = {
        {"PlaySFXOnSpawn", EGameSFX::_SFX_CRUISE_MISSILE},
        {"PlaySFXOnCollision", EGameSFX::_SFX_NPC_BOUNCE_LOW},
        {"PlaySFXOnPlayerBulletImpact", EGameSFX::_SFX_NPC_BOUNCE_LOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_NE(type->FindField("m_iSFX"), nullptr);
    }
    // Default-constructed without an object or a world, so these values come from the classes
    // themselves.
    EXPECT_EQ(PlaySFXOnSpawn{}.m_iSFX, EGameSFX::_SFX_CRUISE_MISSILE);
    EXPECT_EQ(PlaySFXOnCollision{}.m_iSFX, EGameSFX::_SFX_NPC_BOUNCE_LOW);
    EXPECT_EQ(PlaySFXOnPlayerBulletImpact{}.m_iSFX, EGameSFX::_SFX_NPC_BOUNCE_LOW);
    for (const char* type : {"PlaySFXAfterDelay", "PlaySFXAfterDelayOnce"}) {
        const eng::ComponentType* t = eng::ComponentRegistry::Get().Find(type);
        ASSERT_NE(t, nullptr) << type;
        EXPECT_NE(t->FindField("m_fDelaySeconds"), nullptr) << type;
        EXPECT_NE(t->FindField("m_gcAudioSource"), nullptr) << type;
    }
    EXPECT_FLOAT_EQ(PlaySFXAfterDelayOnce{}.m_fDelaySeconds, 0.5f);
}

}  // namespace
}  // namespace audiotest
