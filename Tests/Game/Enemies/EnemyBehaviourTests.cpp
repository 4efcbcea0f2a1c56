// The enemy base and behaviours: waking on room entry, hiding on the player's death, resetting,
// the wave transition, the baby enforcer's decisions, the bouncer and the tank.
#include <cmath>

#include "EnemiesTestWorld.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Guns/BabyEnforcerGun.h"
#include "Game/NPC/Behaviour_BabyEnforcer.h"
#include "Game/NPC/Behaviour_BabyEnforcer_Quellan.h"
#include "Game/NPC/Behaviour_BounceAroundRoom.h"
#include "Game/NPC/Behaviour_Default.h"
#include "Game/NPC/Behaviour_Tank.h"
#include "Game/Transforms/MoveTowardPlayerRigidBody.h"
#include "Game/Transforms/MoveTowardPlayerRigidBodyWithOffset.h"

namespace enemytest {
namespace {

class EnemyBehaviours : public EnemiesWorld {};

// The entry position is the anchor of the whole cycle: OnRoomEnter records it, death stops and
// hides the enemy, OnReset puts it back, and only the respawn shows it and lets it update again.
TEST_F(EnemyBehaviours, RoomLifeCycleRecordsHidesResetsAndShows) {
    auto* enemy = Spawned<Behaviour_Default>("Enemy_Grunt", {0.4f, 0.2f, 0.0f});
    ASSERT_NE(enemy, nullptr);
    Frame();
    enemy->GetComponent<MoveTowardPlayerRigidBody>()->SetEnabled(false);  // it would carry it off
    const eng::Vec3 vEntry = enemy->transform().Position();
    enemy->OnRoomEnter();
    EXPECT_EQ(enemy->GetInitPosition(), vEntry);

    // Moved well off the entry point, so that the position check after OnReset cannot pass by
    // standing still.
    enemy->transform().SetPosition(eng::Vec3{-1.0f, -0.5f, 0.0f});
    enemy->OnPlayerHasDied();
    EXPECT_FALSE(enemy->m_bBehaviourCanUpdate);
    EXPECT_FALSE(enemy->m_gcRenderer->Enabled());

    enemy->OnReset();
    EXPECT_EQ(enemy->transform().Position(), vEntry);

    enemy->OnPlayerRespawn();
    EXPECT_TRUE(enemy->m_bBehaviourCanUpdate);
    EXPECT_TRUE(enemy->m_gcRenderer->Enabled());
}

// The transition listener has to follow the enemy's life: added once however often the room is
// entered, and removed both when the component is disabled and when its object is destroyed.
TEST_F(EnemyBehaviours, GameBEnemyHearsTheTransitionOnlyWhileInItsRoom) {
    auto* enemy = Spawned<Behaviour_Default>("Enemy_Grunt");
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(enemy->m_bBrakkusSpecific);
    enemy->OnRoomEnter();
    enemy->OnRoomEnter();  // the wave and the first activation both enter: one listener
    enemy->OnPlayerHasDied();
    // Invoke has to return true here, and the enemy, hidden by the death just before, has to come
    // back without a direct OnPlayerRespawn call.
    EXPECT_TRUE(Messenger::Invoke(Types::s_sBRAK_ScreenTransitionFull));
    EXPECT_TRUE(enemy->m_bBehaviourCanUpdate) << "the full-screen moment counts as a respawn";
    EXPECT_TRUE(enemy->m_gcRenderer->Enabled());

    // With this enemy as the one listener in the test, the event type itself must vanish from the
    // Messenger once it lets go.
    enemy->SetEnabled(false);
    EXPECT_FALSE(enemy->IsListeningForTransition());
    EXPECT_FALSE(Messenger::DoesMessengerContainEventType(Types::s_sBRAK_ScreenTransitionFull));

    // Enabled and entered again so that a listener is in place for the destruction to remove; a
    // leftover one would point at a dead component.
    enemy->SetEnabled(true);
    enemy->OnRoomEnter();
    world.Destroy(enemy->gameObject());
    Frame();
    EXPECT_FALSE(Messenger::DoesMessengerContainEventType(Types::s_sBRAK_ScreenTransitionFull));
}

// Turning angry hands movement from the pursuit component to the behaviour itself, which takes
// over the pursuit's top speed and sets the gun's angry flag.
TEST_F(EnemyBehaviours, BabyEnforcerTurnsAngryForGoodAndArmsItsGun) {
    player->transform().SetPosition(eng::Vec3{1.5f, 0.5f, 0.0f});
    auto* enforcer = Spawned<Behaviour_BabyEnforcer>("Enemy_BabyEnforcer");
    ASSERT_NE(enforcer, nullptr);
    Frame();
    auto* pursuit = enforcer->GetComponent<MoveTowardPlayerRigidBodyWithOffset>();
    auto* gun = enforcer->GetComponent<BabyEnforcerGun>();
    ASSERT_NE(pursuit, nullptr);
    ASSERT_NE(gun, nullptr);

    // Whether a decision ends in anger is random, so the test keeps asking without running frames
    // in between. The cap of 1000 turns an enforcer that never gets angry into a failure at the
    // assert below instead of an endless loop.
    int iDecisions = 0;
    while (!enforcer->m_bThisComponentUpdatesMovement && iDecisions < 1000) {
        enforcer->BehaviourUpdate();
        ++iDecisions;
    }
    ASSERT_TRUE(enforcer->m_bThisComponentUpdatesMovement);
    EXPECT_FALSE(pursuit->Enabled());
    EXPECT_TRUE(gun->m_bIsAngry);
    EXPECT_FLOAT_EQ(enforcer->m_fMovementSpeed, pursuit->GetMaxMovementSpeed());
    // Both components are 1 in size, so the heading is one of the four diagonals, with a length of
    // about 1.41 and not 1.
    EXPECT_FLOAT_EQ(std::fabs(enforcer->m_vTrajectory.x), 1.0f);
    EXPECT_FLOAT_EQ(std::fabs(enforcer->m_vTrajectory.y), 1.0f);

    for (int i = 0; i < 200; ++i) enforcer->BehaviourUpdate();
    EXPECT_TRUE(enforcer->m_bThisComponentUpdatesMovement) << "it never calms down";
    EXPECT_TRUE(gun->m_bIsAngry);
}

// The waits are in seconds, and the distance is measured from the origin, where the enforcer is
// spawned.
struct DecisionCase {
    const char* name;
    float fPlayerDistance;
    float fMinWait, fMaxWait;
};

class EnforcerDecisionTiming : public EnemyBehaviours, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(EnforcerDecisionTiming, NextDecisionComesInItsRange) {
    const DecisionCase& c = GetParam();
    player->transform().SetPosition(eng::Vec3{c.fPlayerDistance, 0.0f, 0.0f});
    auto* enforcer = Spawned<Behaviour_BabyEnforcer>("Enemy_BabyEnforcer");
    ASSERT_NE(enforcer, nullptr);
    Frame();
    enforcer->SetEnabled(false);  // only the decisions made here
    int iCalm = 0;
    for (int i = 0; i < 100; ++i) {
        // Anger is permanent, so the flag is forced down before each draw; otherwise the first
        // angry result would end the sampling.
        enforcer->m_bThisComponentUpdatesMovement = false;
        const float fNow = TimerManager::fGameTime();
        // The event is made due right now, and game time stands still in this loop, so the
        // difference taken below is exactly the wait that was drawn.
        enforcer->m_fNextEventTime = fNow;
        enforcer->BehaviourUpdate();
        if (enforcer->m_bThisComponentUpdatesMovement) continue;  // angry: no wait drawn
        ++iCalm;
        const float fWait = enforcer->m_fNextEventTime - fNow;
        EXPECT_GE(fWait, c.fMinWait - 1e-3f);
        EXPECT_LE(fWait, c.fMaxWait + 1e-3f);
    }
    // Angry draws are skipped without a check, so this makes sure that more than half of the
    // hundred really tested the range.
    EXPECT_GT(iCalm, 50);
}

// The template's fall-off distance is 0.35: "near" is below 0.7.
INSTANTIATE_TEST_SUITE_P(Distances, EnforcerDecisionTiming,
                         ::testing::Values(DecisionCase{"near", 0.3f, 2.0f, 5.0f},
                                           DecisionCase{"far", 1.5f, 1.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyBehaviours, GameBEnforcerEndsAtItsFirstRespawn) {
    auto* enforcer = Spawned<Behaviour_BabyEnforcer>("Enemy_BabyEnforcer");
    ASSERT_NE(enforcer, nullptr);
    // The object is expected to be gone by the end, so the test watches it through a Ref, which
    // turns false, and does not touch the raw component pointer again.
    const eng::Ref<eng::GameObject> handle(enforcer->gameObject());
    Frame();
    Messenger::Invoke(Types::s_sBRAK_ScreenTransitionFull);
    Frame();
    EXPECT_FALSE(handle);
}

TEST_F(EnemyBehaviours, GameAEnforcerMakesNoDecisionWhileCalm) {
    // Set before the spawn, so that the enforcer's first frame already runs as game A.
    Stage::s_bQuellan = true;
    auto* enforcer = Spawned<Behaviour_BabyEnforcer_Quellan>("Enemy_BabyEnforcer_Quellan", {0.5f, 0.0f, 0.0f});
    ASSERT_NE(enforcer, nullptr);
    Frame();
    enforcer->OnRoomEnter();
    // An unchanged schedule after 3 s, or 180 frames, shows that no decision was taken, since a
    // calm decision would have moved it.
    const float fScheduled = enforcer->m_fNextEventTime;
    Seconds(3.0f);
    EXPECT_FALSE(enforcer->m_bThisComponentUpdatesMovement);
    EXPECT_FLOAT_EQ(enforcer->m_fNextEventTime, fScheduled) << "the pursuit alone moves a calm game A enforcer";

    // It freezes in sight on the player's death, and comes back where it was.
    enforcer->OnPlayerHasDied();
    EXPECT_TRUE(enforcer->m_gcRenderer->Enabled());
}

// The start heading is (±1, ±1) and is used as it stands, so the bouncer covers about 1.41 times
// its movement speed until something normalises the heading.
TEST_F(EnemyBehaviours, BouncerStartsOnAnUnnormalisedDiagonal) {
    auto* bouncer = Spawned<Behaviour_BounceAroundRoom>("Enemy_Bouncer");
    ASSERT_NE(bouncer, nullptr);
    Frame();
    bouncer->OnRoomEnter();
    EXPECT_FLOAT_EQ(std::fabs(bouncer->m_vTrajectory.x), 1.0f);
    EXPECT_FLOAT_EQ(std::fabs(bouncer->m_vTrajectory.y), 1.0f);
    EXPECT_TRUE(bouncer->m_bBehaviourCanUpdate);

    const eng::Vec2 vStart = bouncer->transform().Position().xy();
    Frame(30);
    const float fTravelled = (bouncer->transform().Position().xy() - vStart).Length();
    // Thirty frames are half a second. Start and end are compared in a straight line, which equals
    // the way travelled only as long as no wall is met in that time.
    const float fExpected = std::sqrt(2.0f) * bouncer->m_fMovementSpeed * 30.0f * kFrame;
    EXPECT_NEAR(fTravelled, fExpected, 0.03f);
}

struct EdgeCase {
    const char* name;
    eng::Vec3 vTraj;
    eng::Vec2 vNormal;
    eng::Vec3 vExpected;
};

class BouncerArenaEdges : public ::testing::TestWithParam<EdgeCase> {};

// A component is flipped only if it still heads out of the arena. Past the right wall (1, 1)
// becomes (-1, 1), but (-1, 1) is left alone; flipping it again would send a bouncer that is on
// its way back outside once more. In a corner both components turn.
TEST_P(BouncerArenaEdges, TurnsBackOnlyWhatPointsOut) {
    const EdgeCase& c = GetParam();
    const eng::Vec3 v = Behaviour_BounceAroundRoom::ReflectOffArenaEdge(c.vTraj, c.vNormal);
    EXPECT_FLOAT_EQ(v.x, c.vExpected.x);
    EXPECT_FLOAT_EQ(v.y, c.vExpected.y);
    EXPECT_FLOAT_EQ(v.Length(), c.vTraj.Length()) << "the arena's edges keep the speed";
}

// The bounds check reports x = -1 past the right wall, +1 past the left; y = +1 past the top.
INSTANTIATE_TEST_SUITE_P(Walls, BouncerArenaEdges,
                         ::testing::Values(EdgeCase{"right", {1, 1, 0}, {-1, 0}, {-1, 1, 0}},
                                           EdgeCase{"left", {-1, 1, 0}, {1, 0}, {1, 1, 0}},
                                           EdgeCase{"top", {1, 1, 0}, {0, 1}, {1, -1, 0}},
                                           EdgeCase{"bottom", {1, -1, 0}, {0, -1}, {1, 1, 0}},
                                           EdgeCase{"top_right_corner", {1, 1, 0}, {-1, 1}, {-1, -1, 0}},
                                           EdgeCase{"already_leaving_right", {-1, 1, 0}, {-1, 0}, {-1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyBehaviours, BouncerTurnsOffASolidAndSlowsToItsSpeed) {
    auto* bouncer = Spawned<Behaviour_BounceAroundRoom>("Enemy_Bouncer", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(bouncer, nullptr);
    Frame();
    bouncer->OnRoomEnter();
    // The heading is set by hand because room entry may pick any diagonal, and the wall stands to
    // the right.
    bouncer->m_vTrajectory = {1.0f, 1.0f, 0.0f};
    Block("Environment", {0.3f, 0.0f}, {0.1f, 1.0f});
    Frame(40);
    EXPECT_LT(bouncer->m_vTrajectory.x, 0.0f) << "it bounced back off the wall on its right";
    EXPECT_GT(bouncer->m_vTrajectory.y, 0.0f);
    // Unlike the arena's edges, a solid leaves a heading of length 1, so the bouncer drops from
    // 1.41 times its movement speed to the plain speed.
    EXPECT_NEAR(bouncer->m_vTrajectory.Length(), 1.0f, 1e-4f);
}

TEST_F(EnemyBehaviours, TankMovesToTheRearLayerOnItsFirstStep) {
    auto* tank = Spawned<Behaviour_Tank>("Enemy_Tank", {0.2f, 0.1f, 0.0f});
    ASSERT_NE(tank, nullptr);
    // Puts z back to 0, so that the rear layer checked below has to come from the frame that
    // follows.
    tank->transform().SetPosition(eng::Vec3{0.2f, 0.1f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(tank->transform().Position().z, Types::s_fPOS_RearLayerZ);
    EXPECT_FLOAT_EQ(tank->transform().Position().x, 0.2f);

    tank->OnRoomEnter();
    // Room entry has recorded x = 0.2, and the move to -0.5 gives the death something to undo. The
    // default behaviour hides on death and waits for OnReset; the tank returns in the death call
    // itself.
    tank->transform().SetPosition(eng::Vec3{-0.5f, 0.1f, 0.5f});
    tank->OnPlayerHasDied();
    EXPECT_TRUE(tank->m_gcRenderer->Enabled()) << "the tank stays in sight";
    EXPECT_FLOAT_EQ(tank->transform().Position().x, 0.2f) << "and goes back to its place";
}

}  // namespace
}  // namespace enemytest
