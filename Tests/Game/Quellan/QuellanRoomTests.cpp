// The scripted rooms of game A on the real level: doors on first and later entries, the
// one-time switch, the test wave rooms, the level exit, the completion sequence and the
// developer menu.
#include <cmath>
#include <functional>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/DoorsTeleportsBarriers/Switch_OneTime.h"
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/DoorsTeleportsBarriers/TriggerExitLevelOne.h"
#include "Game/RoomControllers/rc_HeartOfIt.h"
#include "Game/RoomControllers/rc_R0C5_FirstBrains.h"
#include "Game/RoomControllers/rc_R1C3_SwarmRoom.h"
#include "Game/RoomControllers/rc_R2C4_LaserBarrier.h"
#include "Game/RoomControllers/rc_R4C9_LevelExitRoom.h"
#include "Game/RoomControllers/rc_TestRoom_Zentrak.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/Messenger.h"
#include "Global/GameCamera.h"
#include "QuellanTestKit.h"
#include "UI/CompletionSequenceGetter.h"
#include "UI/GameOverScreen.h"

namespace quellantest {
namespace {

using Kind = rc_TestRoom_Zentrak::EZentrakEvents;

// ---- doors on first and later entries -------------------------------------------------------

struct DoorCase {
    // The room under test. Its row must come before any row that uses it as the starting
    // neighbour, because a jump into a room already counts as an entry. That is why R0C4 and R2C4
    // are tested before the R0C5 and R2C5 rows that set out from them.
    const char* room;
    const char* from;      // the neighbour the ship comes in from
    const char* door;      // the neighbour behind the door watched
    bool bShutAtOnce;      // first entry: shut one frame after the glide began
    bool bShutAfterGlide;  // first entry: shut 1.2 s later
    bool bShutOnReEntry;   // a later entry: shut one frame after it began
};

// Each row enters its room twice on the same world. The first time is through the doorway, so the
// glide plays and the door can be read early and late. The second is by a jump after a stay in the
// spawn room. Events and entries from earlier rows carry over into later ones.
TEST_F(QuellanLevel, ScriptedRoomsShutTheirDoorsOnFirstAndLaterEntries) {
    God();
    const DoorCase cases[] = {
        {"ROOM_R1C2_LaserIntro", "ROOM_R1C1", "ROOM_R1C3_SwarmRoom", true, true, true},
        {"ROOM_R0C4_AnotherSecret", "ROOM_R1C4", "ROOM_R0C3_KeyVault", true, true, true},
        {"ROOM_R2C4_LaserBarrier", "ROOM_R2C3", "ROOM_R2C5_TopOfFall", false, false, false},
        {"ROOM_R2C5_TopOfFall", "ROOM_R2C4_LaserBarrier", "ROOM_R2C4_LaserBarrier", false, true, true},
        {"ROOM_R4C1_SimplePatrolRoutes", "ROOM_R3C1", "ROOM_R3C1", false, true, true},
        {"ROOM_R0C5_FirstBrains", "ROOM_R0C4_AnotherSecret", "ROOM_R0C4_AnotherSecret", false, true, true},
        {"ROOM_R0C7_FirstSpawners", "ROOM_R0C6", "ROOM_R0C8", false, true, true},
        {"ROOM_R1C3_SwarmRoom", "ROOM_R1C2_LaserIntro", "ROOM_R1C4", true, true, true},
        {"ROOM_R0C2_EmptyRoom", "ROOM_R0C1", "ROOM_R1C2_LaserIntro", false, true, true},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.room);
        JumpTo(c.from);
        RunFrames(2);
        PassDoor(c.from, c.room);
        RunFrames(1);
        EXPECT_EQ(DoorShut(c.room, c.door), c.bShutAtOnce) << "one frame into the first entry";
        // Together with the frame above, this reads the door a little over 1.2 s after the ship
        // passed the doorway, late enough for rooms that hold the door open while the ship glides
        // in.
        RunSeconds(1.2f);
        EXPECT_EQ(DoorShut(c.room, c.door), c.bShutAfterGlide) << "after the first entry";
        // Away and back in through the jump (the way back may be shut).
        JumpTo("ROOM_SpawnRoom");
        RunFrames(2);
        JumpTo(c.room);
        RunFrames(1);
        EXPECT_EQ(DoorShut(c.room, c.door), c.bShutOnReEntry) << "one frame into a later entry";
        // Lets the later entry play out before the next row jumps away.
        RunSeconds(0.8f);
    }
}

TEST_F(QuellanLevel, AfterTheSecondWaveRoomTheBarriersGoAndTheSwarmMustBeKilled) {
    God();
    // The event is set by hand instead of winning the wave room. It has to be set before the jump,
    // since the checks expect the room to be in its changed state one frame after the entry.
    GameGlobals::SetGameEvent(Types::s_iGE_Zentrak2);
    auto* barrierRoom = Ctrl<rc_R2C4_LaserBarrier>("ROOM_R2C4_LaserBarrier");
    JumpTo("ROOM_R2C4_LaserBarrier");
    RunFrames(1);
    // Without the event this same door stays open on every reading, as the row for this room in
    // the door table has it. The event alone turns the expectation round.
    EXPECT_TRUE(DoorShut("ROOM_R2C4_LaserBarrier", "ROOM_R2C5_TopOfFall")) << "the drop is shut at once";
    for (const auto& b : barrierRoom->m_aBarrier) EXPECT_FALSE(b->IsOn()) << "barriers off for good";
    // A barrier that still ran its cycle could happen to be in an off phase one frame after the
    // entry, so the barriers are read a second time 2.5 s later.
    RunSeconds(2.5f);
    for (const auto& b : barrierRoom->m_aBarrier) EXPECT_FALSE(b->IsOn());
    auto* swarmRoom = Ctrl<rc_R1C3_SwarmRoom>("ROOM_R1C3_SwarmRoom");
    JumpTo("ROOM_R2C3");
    RunFrames(2);
    // The entry is from R2C3, so that doorway is the way in and is watched apart from the other
    // two. Those shut within a frame, while this one is still open then and shut about 0.7 s
    // later.
    PassDoor("ROOM_R2C3", "ROOM_R1C3_SwarmRoom");
    RunFrames(1);
    EXPECT_TRUE(DoorShut("ROOM_R1C3_SwarmRoom", "ROOM_R1C2_LaserIntro"));
    EXPECT_TRUE(DoorShut("ROOM_R1C3_SwarmRoom", "ROOM_R1C4"));
    EXPECT_FALSE(DoorShut("ROOM_R1C3_SwarmRoom", "ROOM_R2C3")) << "the way in shuts once the glide is almost over";
    RunSeconds(0.7f);
    EXPECT_TRUE(DoorShut("ROOM_R1C3_SwarmRoom", "ROOM_R2C3"));
    // Guards the kill below: with an empty swarm the loop would destroy nothing and the event
    // check would prove nothing about killing it.
    ASSERT_GT(swarmRoom->m_gcSwarm->GetBlobCount(), 0u);
    EXPECT_TRUE(swarmRoom->SwarmPursuit() && swarmRoom->SwarmPursuit()->Enabled()) << "the swarm hunts";
    // The blobs are destroyed directly, without hits or damage, so the room has to notice by
    // itself that its swarm is gone. An agent whose object no longer exists gives null and is
    // passed over.
    for (auto& agent : swarmRoom->m_gcSwarm->m_aSwarm)
        if (eng::GameObject* go = agent.Get()) world->Destroy(go);
    RunSeconds(0.5f);
    EXPECT_TRUE(GameGlobals::TestGameEvent(Types::s_iGE_SwarmKilled));
    EXPECT_FALSE(DoorShut("ROOM_R1C3_SwarmRoom", "ROOM_R1C4")) << "the way on opens";
    // Later: only the right doorway stays open.
    JumpTo("ROOM_R1C4");
    RunFrames(2);
    // This time the ship comes in from R1C4, the side that must stay open. R2C3, the way in of the
    // first visit, is now expected shut within one frame.
    PassDoor("ROOM_R1C4", "ROOM_R1C3_SwarmRoom");
    RunFrames(1);
    EXPECT_EQ(swarmRoom->m_gcSwarm->GetBlobCount(), 0u) << "the swarm stays dead";
    EXPECT_TRUE(DoorShut("ROOM_R1C3_SwarmRoom", "ROOM_R2C3"));
    EXPECT_FALSE(DoorShut("ROOM_R1C3_SwarmRoom", "ROOM_R1C4"));
}

// Follows one doorway through the room's whole course: open while the ship comes in, shut while
// any brain lives, open again with the event set once the last one dies. The doorway is named from
// the neighbour's side here.
TEST_F(QuellanLevel, TheBrainsRoomShutsBehindThePlayerAndOpensWhenItsBrainsAreGone) {
    God();
    auto* rc = Ctrl<rc_R0C5_FirstBrains>("ROOM_R0C5_FirstBrains");
    ASSERT_NE(rc, nullptr);
    JumpTo("ROOM_R0C4_AnotherSecret");
    RunFrames(2);
    PassDoor("ROOM_R0C4_AnotherSecret", "ROOM_R0C5_FirstBrains");
    // Stops just short of the 0.3 s delay. The next wait brings the total to 0.69 s, which leaves
    // about 0.4 s for the door to finish shutting.
    RunSeconds(0.29f);
    EXPECT_FALSE(DoorShut("ROOM_R0C4_AnotherSecret", "ROOM_R0C5_FirstBrains")) << "the door waits 0.3 s";
    RunSeconds(0.4f);
    EXPECT_TRUE(DoorShut("ROOM_R0C4_AnotherSecret", "ROOM_R0C5_FirstBrains"));
    ASSERT_FALSE(rc->m_aRoomObjects.empty());
    // Kills every brain but the last: with three brains it takes indices 0 and 1 and leaves 2.
    // Writing i + 1 < size() instead of i < size() - 1 keeps the unsigned size from wrapping round
    // when the list is empty.
    for (size_t i = 0; i + 1 < rc->m_aRoomObjects.size(); ++i)
        rc->m_aRoomObjects[i]->GetComponent<TrackHitPoints>()->KillInstant(false);
    RunFrames(3);
    EXPECT_TRUE(DoorShut("ROOM_R0C4_AnotherSecret", "ROOM_R0C5_FirstBrains")) << "one brain is left";
    EXPECT_FALSE(GameGlobals::TestGameEvent(Types::s_iGE_FirstBrains));
    rc->m_aRoomObjects.back()->GetComponent<TrackHitPoints>()->KillInstant(false);
    RunFrames(3);
    EXPECT_FALSE(DoorShut("ROOM_R0C4_AnotherSecret", "ROOM_R0C5_FirstBrains"));
    EXPECT_TRUE(GameGlobals::TestGameEvent(Types::s_iGE_FirstBrains));
}

// ---- the switch -------------------------------------------------------------------------------

TEST_F(QuellanLevel, ASwitchFollowsItsRoomAndWorksOnceFromInsideIt) {
    God();
    auto* sw = Find("ROOM_R1C2_LaserIntro/Switch")->GetComponent<Switch_OneTime>();
    ASSERT_NE(sw, nullptr);
    eng::GameObject* bullet = world->CreateObject("TestBullet");
    // The tag is all that sets the bullet apart from the rock; neither object is given a collider
    // or a script.
    bullet->tag = std::string(Types::s_sTag_PlayerBullets);
    eng::GameObject* rock = world->CreateObject("TestRock");
    eng::Contact hit;
    hit.other = bullet;
    eng::Contact bump;
    bump.other = rock;
    using S = ESWitchState;
    EXPECT_EQ(sw->m_iState, S::_IDLE_EXROOM_ACTIVE_FLIP);
    sw->OnContactEnter(hit);
    EXPECT_EQ(sw->m_iState, S::_IDLE_EXROOM_ACTIVE_FLIP) << "a shot from outside its room does nothing";
    EXPECT_FALSE(GameGlobals::TestGameEvent(Types::s_iGE_LaserIntroDoorToggled));
    // Across entry, death, respawn and exit, without a shot.
    struct Step {
        // A pointer to member lets the table hold the room moments in order. Each step starts from
        // the state the one before it left, so the order matters: the reset is expected to change
        // nothing after a death, and the respawn to bring the switch back to its in-room state.
        void (IRoom_EnemyObject::*moment)();
        S expected;
    } steps[] = {{&IRoom_EnemyObject::OnRoomEnter, S::_IDLE_INROOM_ACTIVE_FLIP},
                 {&IRoom_EnemyObject::OnPlayerHasDied, S::_IDLE_EXROOM_ACTIVE_FLIP},
                 {&IRoom_EnemyObject::OnReset, S::_IDLE_EXROOM_ACTIVE_FLIP},
                 {&IRoom_EnemyObject::OnPlayerRespawn, S::_IDLE_INROOM_ACTIVE_FLIP},
                 {&IRoom_EnemyObject::OnRoomExit, S::_IDLE_EXROOM_ACTIVE_FLIP}};
    for (const Step& s : steps) {
        (sw->*s.moment)();
        EXPECT_EQ(sw->m_iState, s.expected);
    }
    // The state is written directly to reach the flop flavour, which the steps above do not pass
    // through.
    sw->m_iState = S::_IDLE_EXROOM_ACTIVE_FLOP;
    sw->OnRoomEnter();
    EXPECT_EQ(sw->m_iState, S::_IDLE_INROOM_ACTIVE_FLOP) << "the flop flavour keeps its flavour";
    // Leaves the switch in an out-of-room state again, so that the jump below is a proper entry
    // for it.
    sw->OnRoomExit();
    // In its room: only a player bullet flips it, once.
    JumpTo("ROOM_R1C2_LaserIntro");
    RunFrames(2);
    EXPECT_TRUE(DoorShut("ROOM_R1C2_LaserIntro", "ROOM_R1C3_SwarmRoom"));
    // The rock comes first on purpose. A used switch would ignore it anyway, so the check has to
    // be made while the switch can still be shot.
    sw->OnContactEnter(bump);
    EXPECT_TRUE(sw->CanBeShot()) << "only player bullets count";
    sw->OnContactEnter(hit);
    EXPECT_EQ(sw->m_iState, S::_IDLE_INACTIVE);
    EXPECT_FALSE(sw->Enabled());
    EXPECT_TRUE(GameGlobals::TestGameEvent(Types::s_iGE_LaserIntroDoorToggled));
    // The flip sets the event at once, but the door needs time to open, so it is read 0.4 s later.
    RunSeconds(0.4f);
    EXPECT_FALSE(DoorShut("ROOM_R1C2_LaserIntro", "ROOM_R1C3_SwarmRoom")) << "the flip opened the first door";
    EXPECT_FALSE(sw->Flip()) << "a used switch does nothing";
    // Leaving and entering again is what moves an unused switch between its states, so this is
    // where a used one could wrongly come back to life.
    sw->OnRoomExit();
    sw->OnRoomEnter();
    EXPECT_EQ(sw->m_iState, S::_IDLE_INACTIVE) << "used stays used";
}

// ---- test wave rooms ----------------------------------------------------------------------------

TEST(QuellanWaveRoomRules, EachKindHasItsEventAndAchievement) {
    struct Case {
        Kind kind;
        uint64_t flag;
        // False for the fourth kind alone. Its achievement entry below merely fills the column and
        // is not compared.
        bool hasAchievement;
        EAchievementIdentifier achievement;
    } cases[] = {
        {Kind::_ZK1_IckleBaddies, Types::s_iGE_ZentrakTest, true, EAchievementIdentifier::_PartyLike2084},
        {Kind::_ZK2_Enforcers, Types::s_iGE_Zentrak2, true, EAchievementIdentifier::_SmashTV},
        {Kind::_ZK3_FloatingLaserBrains, Types::s_iGE_Zentrak3, true, EAchievementIdentifier::_TotalCarnage},
        {Kind::_ZK4_LoadsaBaddies, Types::s_iGE_Zentrak4, false, EAchievementIdentifier::_WelcomeToQuellan},
        {Kind::_ZK5_CircularShotTwats, Types::s_iGE_Zentrak5, true, EAchievementIdentifier::_Llamatron},
    };
    for (const auto& c : cases) {
        // The 7 is the fallback handed in for unknown kinds. It differs from the flag expected in
        // each row, so getting it back would show that the kind was not recognised.
        EXPECT_EQ(rc_TestRoom_Zentrak::EventFlagFor(c.kind, 7), c.flag);
        // Starts at a value that no row with an achievement expects, so a call that returns true
        // without writing its result still fails the comparison.
        EAchievementIdentifier got = EAchievementIdentifier::_WelcomeToQuellan;
        EXPECT_EQ(rc_TestRoom_Zentrak::AchievementFor(c.kind, got), c.hasAchievement);
        if (c.hasAchievement) {
            EXPECT_EQ(got, c.achievement);
        }
    }
    // 9 lies outside the five kinds in the table, so the second argument must come back unchanged.
    EXPECT_EQ(rc_TestRoom_Zentrak::EventFlagFor(static_cast<Kind>(9), 4096u), 4096u)
        << "another kind keeps the scene's flag";
}

// Fixture for the first wave room. It fixes the wave settings so that the timings below do not
// depend on what the scene holds, and it measures time from the moment the ship passes the
// doorway.
class QuellanWaveRoom : public QuellanLevel {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the calls after it look up the player and the
        // room in the loaded level.
        QuellanLevel::SetUp();
        God();
        rc = Ctrl<rc_TestRoom_Zentrak>("ROOM_R3C2_Zentrak1");
        ASSERT_NE(rc, nullptr);
        // The defaults of the room: three waves of 16 every 5 s.
        rc->m_iEnemiesToSpawn = 16;
        rc->m_iNumberOfWaves = 3;
        rc->m_fWaveDelay = 5.0f;
    }
    void Enter() {
        JumpTo("ROOM_R2C2");
        RunFrames(2);
        PassDoor("ROOM_R2C2", "ROOM_R3C2_Zentrak1");
        // Taken right after the doorway is passed. Until() measures from here, so Enter() must run
        // before any call to it.
        t0 = Now();
    }
    /// Game seconds from the entry until pred holds (checked every frame).
    float Until(const std::function<bool()>& pred, float maxSeconds = 12.0f) {
        // The result is dropped on purpose: a wait that runs out returns the time that has passed
        // so far, and the caller's comparison then fails on that number.
        RunUntil(pred, maxSeconds);
        return Now() - t0;
    }
    // Destroys what the room has spawned, skipping empty entries and objects already on their way
    // out. The two frames afterwards give the room time to see that its enemies are gone.
    void KillAll() {
        for (auto& r : rc->m_aRoomObjects)
            if (eng::GameObject* go = r.Get(); go && !go->IsDestroying()) world->Destroy(go);
        RunFrames(2);
    }
    rc_TestRoom_Zentrak* rc = nullptr;
    float t0 = 0.0f;
};

TEST_F(QuellanWaveRoom, WavesAreAnnouncedAndSpawnOnTime) {
    Enter();
    const float fDoors = Until([&] { return DoorClosing("ROOM_R2C2", "ROOM_R3C2_Zentrak1"); });
    // The three times of the first wave build on each other: doors at 0.6475 s, announcement 0.5 s
    // later at 1.1475 s, spawn another 1 s later at 2.1475 s. The tolerance of one and a half
    // frames covers the polling once a frame.
    EXPECT_NEAR(fDoors, 0.6475f, 1.5f / 60.0f) << "the doors start to shut after the pan and the door delay";
    // The room fills its spawn positions when it announces a wave, so a list that is no longer
    // empty marks the announcement.
    const float fAnnounce = Until([&] { return !rc->m_aSpawnPositions.empty(); });
    EXPECT_NEAR(fAnnounce, 1.1475f, 1.5f / 60.0f);
    EXPECT_EQ(rc->LiveEnemyCount(), 0) << "announced, not yet spawned";
    const float fSpawn = Until([&] { return rc->LiveEnemyCount() > 0; });
    EXPECT_NEAR(fSpawn, 2.1475f, 1.5f / 60.0f);
    EXPECT_EQ(rc->LiveEnemyCount(), 16);
    KillAll();
    EXPECT_FALSE(GameGlobals::TestGameEvent(Types::s_iGE_ZentrakTest)) << "the won test waits for the last wave";
    const float fSecond = Until([&] { return rc->m_iWaveNumber == 2; });
    // Two frames of tolerance here, because both ends of the interval were found by polling.
    EXPECT_NEAR(fSecond - fSpawn, 6.0f, 2.0f / 60.0f) << "announced 5 s after the spawn, spawned 1 s later";
    // 16 and not 32, because the first wave was destroyed before the second arrived. The third
    // wave below finds the second still alive.
    EXPECT_EQ(rc->LiveEnemyCount(), 16);
    const float fThird = Until([&] { return rc->m_iWaveNumber == 3; });
    EXPECT_NEAR(fThird - fSecond, 6.0f, 2.0f / 60.0f);
    EXPECT_EQ(rc->LiveEnemyCount(), 32) << "the second wave still lives";
    EXPECT_TRUE(DoorShut("ROOM_R2C2", "ROOM_R3C2_Zentrak1"));
    KillAll();
    RunFrames(2);
    EXPECT_TRUE(GameGlobals::TestGameEvent(Types::s_iGE_ZentrakTest));
    EXPECT_TRUE(GameGlobals::TestAchievement(EAchievementIdentifier::_PartyLike2084));
    RunSeconds(0.4f);
    EXPECT_FALSE(DoorShut("ROOM_R2C2", "ROOM_R3C2_Zentrak1")) << "won: the doors open";
    // The pickups are searched for by name in every loaded scene, so the count does not depend on
    // which scene or parent the room puts them in.
    int rewards = 0;
    for (size_t s = 0; s < world->SceneCount(); ++s)
        for (const auto& o : world->SceneAt(s)->Objects())
            if (!o->IsDestroying() && (o->name == "Pickup_ShotDouble" || o->name == "Pickup_Multiplier")) ++rewards;
    EXPECT_EQ(rewards, 2);
    // Done for good: a later entry shuts nothing and spawns nothing.
    PassDoor("ROOM_R3C2_Zentrak1", "ROOM_R2C2");
    RunSeconds(1.0f);
    PassDoor("ROOM_R2C2", "ROOM_R3C2_Zentrak1");
    // 3 s is well past the 2.1475 s at which a first wave would spawn, so a challenge that started
    // again would show up in both checks.
    RunSeconds(3.0f);
    EXPECT_FALSE(DoorShut("ROOM_R2C2", "ROOM_R3C2_Zentrak1"));
    EXPECT_EQ(rc->LiveEnemyCount(), 0);
}

// Checks that a death holds up the wave timetable without restarting it: the living enemies are
// remembered, removed, and put back when the respawn ends, and the next wave comes later by
// exactly the time lost.
TEST_F(QuellanWaveRoom, ADeathPausesTheChallengeAndTheNextWaveKeepsItsDelay) {
    Enter();
    const float fSpawn = Until([&] { return rc->LiveEnemyCount() > 0; });
    ASSERT_EQ(rc->LiveEnemyCount(), 16);
    // Killed at once, while the new wave is still far from the ship.
    Player()->SetPlayerIsGod(false);
    // The ship is mortal just for this call and the frame after it. God mode then returns, so that
    // the enemies cannot cause a second death that would shift the times measured below.
    GameMode::OnPlayerHasDied();
    RunFrames(1);
    Player()->SetPlayerIsGod(true);
    EXPECT_FALSE(rc->m_bIsActive) << "a death pauses the challenge";
    EXPECT_EQ(rc->m_aRespawnPositions.size(), 16u) << "every live enemy gets a place to come back";
    RunFrames(2);
    EXPECT_EQ(rc->LiveEnemyCount(), 0) << "the wave dies with the ship";
    const float fBack = Until([&] { return rc->m_bIsActive; });
    EXPECT_NEAR(fBack - fSpawn, 1.0f, 3.0f / 60.0f) << "the respawn ends 1 s after the death";
    EXPECT_EQ(rc->LiveEnemyCount(), 16) << "the killed enemies return";
    // Counted from the first spawn this should come at 7 s, against 6 s in the run without a
    // death.
    const float fSecond = Until([&] { return rc->m_iWaveNumber == 2; });
    // The 5 s delay counts from the first spawn, plus the second the death took back, plus the
    // second between announcement and spawn.
    EXPECT_NEAR(fSecond - fSpawn, 5.0f + 1.0f + 1.0f, 3.0f / 60.0f);
}

// ---- level exit ------------------------------------------------------------------------------

TEST_F(QuellanLevel, TheLevelExitWaitsForTheFourthWaveRoomThenWarpsToLevelTwo) {
    God();
    auto* pad = Find("ROOM_R4C9_LevelExitRoom/ExitPad")->GetComponent<TriggerExitLevelOne>();
    ASSERT_NE(pad, nullptr);
    JumpTo("ROOM_R4C9_LevelExitRoom", {1.4f, -0.04f});
    RunFrames(2);
    EXPECT_FALSE(pad->UseExit(*Ship())) << "before the fourth wave room the pad does nothing";
    // Longer than the 1.5 s a started warp waits, so a refused exit that had secretly begun one
    // would have moved the ship by now.
    RunSeconds(4.0f);
    EXPECT_EQ(GameMode::GetRoomController()->gameObject(), Find("ROOM_R4C9_LevelExitRoom"));
    GameGlobals::SetGameEvent(Types::s_iGE_Zentrak4);
    GameGlobals::SetGameEvent(Types::s_iGE_ExitKey);
    ASSERT_TRUE(pad->UseExit(*Ship()));
    EXPECT_FALSE(Player()->GetPlayerCanMove());
    EXPECT_FALSE(Player()->GetPlayerCanFire());
    // 1.4 s and then 0.2 s more put one reading on each side of the 1.5 s delay: still in the exit
    // room at 1.4 s, in level two at 1.6 s.
    RunSeconds(1.4f);
    EXPECT_EQ(GameMode::GetRoomController()->gameObject(), Find("ROOM_R4C9_LevelExitRoom")) << "the warp waits 1.5 s";
    RunSeconds(0.2f);
    EXPECT_EQ(GameMode::GetRoomController()->gameObject(), Find("ROOM_SpawnRoomLevel2"));
    // Brings the total to 3.7 s after the pad was used, just past the 3.5 s made up of the 1.5 s
    // wait and the 2 s hold after the warp.
    RunSeconds(2.1f);
    EXPECT_TRUE(Player()->GetPlayerCanMove()) << "free 2 s after the warp";
    const eng::Vec3 at = Ship()->transform().Position(), room = RoomPos("ROOM_SpawnRoomLevel2");
    EXPECT_NEAR(at.x, room.x, 1e-3f);
    EXPECT_NEAR(at.y, room.y, 1e-3f);
    EXPECT_TRUE(GameGlobals::TestGameEvent(Types::s_iGE_ExitKey)) << "the key's event stays set";
}

// God mode stays off until the death has been counted, since the test depends on the ship really
// losing a life in this room.
TEST_F(QuellanLevel, WithTheKeyTheExitBarrierStaysOffThroughADeathInItsRoom) {
    GameGlobals::SetGameEvent(Types::s_iGE_ExitKey);
    JumpTo("ROOM_R4C9_LevelExitRoom", {-1.4f, -0.04f});
    RunFrames(2);
    TimedLaserBarrier* barrier = Ctrl<rc_R4C9_LevelExitRoom>("ROOM_R4C9_LevelExitRoom")->m_gcExitBarrier.Get();
    ASSERT_NE(barrier, nullptr);
    EXPECT_FALSE(barrier->IsOn()) << "the key opens it on entry";
    const uint32_t iLives = Player()->m_iLives;
    GameMode::OnPlayerHasDied();
    RunFrames(1);
    // Proves that the death took effect. Otherwise the long wait below would pass without any
    // respawn having happened.
    ASSERT_EQ(Player()->m_iLives, iLives - 1);
    God();  // nothing else in the room may cut the wait short
    // The wait is expected to run out. Its limit adds the barrier's own off time and start offset
    // to the respawn time, with a second to spare, so a barrier that had started its cycle again
    // would have come on within it.
    EXPECT_FALSE(
        RunUntil([&] { return barrier->IsOn(); }, 1.2f + barrier->m_fTimeOff + barrier->m_fTimeStartOffset + 1.0f))
        << "the respawn does not bring it back";
    EXPECT_TRUE(Player()->GetPlayerCanMove()) << "the ship is back";
}

// ---- the completion sequence -----------------------------------------------------------------

TEST_F(QuellanLevel, TheHeartsDeathSlowsTheClockToAStandstillAndEndsTheGame) {
    God();
    JumpTo("ROOM_L2_R7C0_HeartOfIt", {-1.2f, -0.04f});
    RunFrames(2);
    auto* rc = Ctrl<rc_HeartOfIt>("ROOM_L2_R7C0_HeartOfIt");
    ASSERT_NE(rc, nullptr);
    ASSERT_TRUE(rc->m_goRoomObjects->ActiveSelf()) << "the heart room's objects wake with the entry";
    bool bExit = false;
    Messenger::AddListener(Types::s_sGF_BeginExitGame, Callback::FromFunction(+[] {}));
    auto* heart = Find("ROOM_L2_R7C0_HeartOfIt/HeartRoomObjects/Heart")->GetComponent<TrackHitPoints>();
    ASSERT_NE(heart, nullptr);
    // A single hit far larger than needed, given through the same call as a player's shot, so the
    // heart dies in the ordinary way and the room has to react to it.
    heart->DoOnImpactFromPlayer(999, false, false);
    RunFrames(1);
    ASSERT_TRUE(rc->IsRunningCompletion()) << "the heart's death starts the sequence";
    EXPECT_FALSE(rc->m_goLaser->ActiveSelf()) << "the laser goes off";
    // 67 steps of 0.1 s real time bring the scale to exactly 0.
    const double fStart = world->time().unscaledTime;
    ASSERT_TRUE(RunUntil([&] { return !rc->m_bSlowingDown; }, 8.0f));
    EXPECT_EQ(rc->m_iSlowDownSteps, 67);
    // Compared exactly and not within a tolerance: a tiny remainder from repeated subtraction
    // would leave the game clock creeping, and the check for a frozen clock further down would
    // fail.
    EXPECT_EQ(TimerManager::fGameDeltaScale(), 0.0f);
    EXPECT_NEAR(world->time().unscaledTime - fStart, 6.7, 0.05);
    const float fFrozen = TimerManager::fGameTime();
    // The rest runs in real time while the game clock stands still, even through a pause.
    CompletionSequenceGetter* text = Game()->GetCompletionSequence();
    ASSERT_NE(text, nullptr);
    ASSERT_GE(text->m_aTextLines.size(), 5u);
    RunSeconds(1.0f + 5.0f + 0.1f);
    EXPECT_TRUE(text->m_aTextLines[0]->Enabled()) << "the first line shows after the whitener";
    EXPECT_FALSE(text->m_aTextLines[1]->Enabled());
    RunSeconds(3.5f * 3 + 2.5f);
    EXPECT_TRUE(text->m_aTextLines[4]->Enabled());
    EXPECT_EQ(TimerManager::fGameTime(), fFrozen) << "the game clock stands still";
    // 19.1 s have passed since the standstill and the sequence takes 24.5 s from there, so about
    // 5.4 s remain, inside the 8 s limit.
    bExit = RunUntil([&] { return State() != EGameStates::_GAME_IN; }, 8.0f);
    EXPECT_TRUE(bExit) << "the sequence ends the game";
    EXPECT_NEAR(world->time().unscaledTime - fStart, 6.7 + 24.5, 0.2);
    EXPECT_TRUE(GameGlobals::TestAchievement(EAchievementIdentifier::_CompletedQuellan));
    RunFrames(5);
    EXPECT_TRUE(Game()->GetGameOverScreen() && Game()->GetGameOverScreen()->IsShowing()) << "game over follows";
}

// After the heart's death the ship is held in place. The test tries each way that could hurt, move
// or release it, one after another in the same run, and makes the same checks after each.
TEST_F(QuellanLevel, OnceTheHeartDiesNothingHurtsMovesOrFreesTheShip) {
    God();
    JumpTo("ROOM_L2_R7C0_HeartOfIt", {-1.2f, -0.04f});
    RunFrames(2);
    eng::GameObject* room = Find("ROOM_L2_R7C0_HeartOfIt");
    eng::GameObject* heartObject = Find("ROOM_L2_R7C0_HeartOfIt/HeartRoomObjects/Heart");
    heartObject->GetComponent<TrackHitPoints>()->DoOnImpactFromPlayer(999, false, false);
    RunFrames(1);
    Player()->SetPlayerIsGod(false);  // the hold alone must keep it safe
    // Collects every collider on the heart, since a single one left on would still block or be
    // hit.
    std::vector<eng::Collider*> colliders;
    heartObject->GetComponents(colliders);
    ASSERT_FALSE(colliders.empty());
    for (const eng::Collider* c : colliders) EXPECT_FALSE(c->Enabled()) << "the dead heart is not solid";

    const eng::Vec3 vHeld = Ship()->transform().Position();
    const uint32_t iLives = Player()->m_iLives;
    eng::GameObject* hunter = Find("ROOM_L2_R7C0_HeartOfIt/HeartRoomObjects/Hunter0");
    ASSERT_NE(hunter, nullptr);
    // The hunter's position is taken after two more frames, so any movement left over from the
    // kill is not counted as chasing.
    RunFrames(2);
    const eng::Vec3 vHunter = hunter->transform().Position();
    RunFrames(30);
    EXPECT_LT(eng::Vec2::Distance(hunter->transform().Position().xy(), vHunter.xy()), 0.01f)
        << "the hunter stopped chasing";
    struct Attempt {
        const char* name;
        std::function<void()> run;
    };
    // The attempts share one world, so each also runs on whatever the earlier ones left behind.
    // The calls that go through GameMode need no capture, those that use the fixture capture this,
    // and the last one refers to the hunter and the held position.
    const Attempt attempts[] = {
        {"a hit", [] { GameMode::OnPlayerHasDied(); }},
        {"a direct death mark", [this] { Player()->MarkPlayerForDeath(); }},
        {"the doorway", [this] { PassDoor("ROOM_L2_R7C0_HeartOfIt", "ROOM_L2_R7C1"); }},
        {"the developer jump", [this] { JumpTo("ROOM_SpawnRoomLevel2"); }},
        {"the warp", [] { GameMode::WarpPlayerToLevel2(); }},
        {"the end of a transition", [] { GameMode::EndRoomTransition(); }},
        {"a respawn", [] { GameMode::EndRespawnPlayer(); }},
        {"an enemy shoving into it",
         [&] {
             // Pushes for 20 frames in a row, because the contact has to be resolved by the
             // physics step and a slow drift would show only after several frames.
             for (int i = 0; i < 20; ++i) {
                 hunter->GetComponent<eng::Rigidbody>()->MovePosition(vHeld.xy());
                 RunFrames(1);
             }
         }},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.name);
        a.run();
        // Gives delayed effects, such as a room change or a respawn set going by the attempt, time
        // to appear before the checks.
        RunFrames(10);
        EXPECT_EQ(GameMode::GetRoomController()->gameObject(), room);
        EXPECT_LT(eng::Vec2::Distance(Ship()->transform().Position().xy(), vHeld.xy()), 1e-3f);
        EXPECT_EQ(Player()->m_iLives, iLives);
        EXPECT_TRUE(Player()->PlayerIsAlive());
        EXPECT_FALSE(Player()->GetPlayerCanMove());
        // The two calls answer differently on purpose: the ship itself counts as alive, while the
        // game-wide question that enemies ask says no.
        EXPECT_FALSE(GameMode::PlayerIsAlive()) << "enemies treat the held ship as absent";
    }

    // The whole text shows on a screen the whitener covers, with the ship still in the room.
    rc_HeartOfIt* rc = Ctrl<rc_HeartOfIt>("ROOM_L2_R7C0_HeartOfIt");
    CompletionSequenceGetter* text = Game()->GetCompletionSequence();
    ASSERT_TRUE(text && text->HasEveryLine());
    // The other completion test puts the end of the whole sequence at about 31.2 s, so 40 s is
    // enough to reach this phase, which comes before the end.
    ASSERT_TRUE(RunUntil([&] { return rc->m_iPhase == rc_HeartOfIt::EPhase::_DARKENED; }, 40.0f));
    for (const auto& line : text->m_aTextLines) EXPECT_TRUE(line->Enabled()) << line->Text();
    const eng::Vec2 vView = GameCamera::vCameraOrigin().xy();
    // The margin for camera shake: the edges of each effect must reach this far beyond the room
    // bounds, or a shaken view could show an uncovered strip.
    const float fShake = GameCamera::s_fMaxShake * 0.08f;
    for (const char* sEffect : {"FX_ScreenWhitener", "FX_ScreenDarkener"}) {
        SCOPED_TRACE(sEffect);
        eng::GameObject* fx = world->Find(sEffect);
        ASSERT_NE(fx, nullptr);
        const eng::Vec2 vHalf = fx->GetComponent<eng::SpriteRenderer>()->sprite->WorldSize() * 0.5f;
        const eng::Vec3 vScale = fx->transform().LossyScale();
        const eng::Vec2 vAt = fx->transform().Position().xy();
        // Each edge is checked by itself, so an effect that is large enough but off centre still
        // fails. The edge is the centre plus or minus half the sprite's size times its world
        // scale.
        EXPECT_GE(vAt.x + vHalf.x * vScale.x, vView.x + Types::s_fRoomBoundsX + fShake);
        EXPECT_LE(vAt.x - vHalf.x * vScale.x, vView.x - Types::s_fRoomBoundsX - fShake);
        EXPECT_GE(vAt.y + vHalf.y * vScale.y, vView.y + Types::s_fRoomBoundsY + fShake);
        EXPECT_LE(vAt.y - vHalf.y * vScale.y, vView.y - Types::s_fRoomBoundsY - fShake);
    }
    EXPECT_TRUE(GameMode::IsInsideRoom(Ship()->transform().Position().xy(), vView, 0.0f));
}

// ---- the developer menu ------------------------------------------------------------------------

TEST_F(QuellanLevel, TheDeveloperMenuStaysHiddenAndInertInAShippedBuild) {
    auto* menu = Find("UI_DevMenu")->GetComponent<DevMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->m_goCanvas->ActiveSelf());
    // Both ways of opening the menu are tried, and the checks below expect neither to have any
    // effect.
    menu->OnShow();
    menu->Toggle();
    RunFrames(2);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_FALSE(menu->m_goCanvas->ActiveSelf());
    EXPECT_FALSE(menu->m_goEventSystem->ActiveSelf());
    EXPECT_EQ(menu->RoomButtonCount(), 0) << "nothing fills the room list";
    EXPECT_FALSE(Player()->PlayerIsGod());
    // A development run opens it with the jump list filled, two buttons a doorway.
    DevMenu::OverrideDevelopmentRun(true, "god, nodrop");
    // The same call that did nothing before now has to open the menu, so the override must be in
    // place first.
    menu->OnShow();
    RunFrames(2);
    EXPECT_TRUE(menu->m_goCanvas->ActiveSelf());
    // Doorways are counted in every loaded scene, so the expected number of buttons follows the
    // level: 10 doorways would mean 20 buttons, one for each side.
    int doorways = 0;
    for (size_t s = 0; s < world->SceneCount(); ++s)
        for (const auto& o : world->SceneAt(s)->Objects())
            if (o->GetComponent<Doorway>()) ++doorways;
    EXPECT_EQ(menu->RoomButtonCount(), 2 * doorways);
    EXPECT_TRUE(Player()->PlayerIsGod()) << "the run's options reach the ship";
    EXPECT_FALSE(Player()->m_bCanDrop);
    // A room button jumps the ship and closes the menu.
    eng::GameObject* content = menu->m_gcScrollListContent.Get();
    // Takes the last button in the list, whichever room it leads to; the room expected below comes
    // from the button's own parameters.
    auto* params = content->transform().Children().back()->GetComponent<UI_SetDevModeButtonClickParams>();
    ASSERT_NE(params, nullptr);
    // Read before the click, because the click closes the menu.
    eng::GameObject* room = params->m_goRoomController.Get();
    content->transform().Children().back()->GetComponent<eng::Button>()->Click();
    RunFrames(1);
    EXPECT_EQ(GameMode::GetRoomController()->gameObject(), room);
    EXPECT_FALSE(menu->IsShown());
}

}  // namespace
}  // namespace quellantest
