// The real Player template in a small world: scripted input moves the ship at full speed,
// hits only mark the player and the death check carries out one death per frame, the
// invulnerable period and god mode ignore hits, and the scoring rules of both games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Guns/GunBase.h"
#include "Player/PlayerHitDetection.h"
#include "Player/PlayerSpriteDirectionUpdater.h"
#include "PlayerTestWorld.h"

namespace playertest {
namespace {

class PlayerScenario : public PlayerWorld {};

// The pushes have different lengths, but each must cover the same distance. Were speed to follow
// the stick, the 0.3 push would travel only 0.225 in the second. Each push gets a fresh player, so
// nothing carries over from the one before.
TEST_F(PlayerScenario, ScriptedMoveGoesAtFullSpeedWhateverTheDeflection) {
    const eng::Vec2 pushes[] = {{1, 0}, {0.3f, 0}, {0, -1}, {-0.5f, 0.5f}};
    for (eng::Vec2 push : pushes) {
        SpawnPlayer();
        Frame();  // first frame: hooks start
        const eng::Vec2 from = PlayerPosition();
        for (int i = 0; i < 60; ++i) {
            // Set again before every frame, because a scripted vector does not hold by itself: the
            // gun test below treats a plain Frame() as letting go.
            input.SetScriptedVector(PlayerActions::s_sMove, push);
            Frame();
        }
        const eng::Vec2 moved = PlayerPosition() - from;
        // One second at the base speed of 0.75 units per second, in the push's direction.
        EXPECT_NEAR(moved.Length(), 0.75f, 0.02f) << push.x << ", " << push.y;
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // checks direction separately from distance.
        EXPECT_NEAR(eng::Vec2::Dot(moved.Normalized(), push.Normalized()), 1.0f, 1e-3f);
        world.DestroyImmediate(player);
    }
}

TEST_F(PlayerScenario, LockedPlayerDoesNotMove) {
    SpawnPlayer();
    state->LockPlayer();
    Frame();
    const eng::Vec2 from = PlayerPosition();
    for (int i = 0; i < 30; ++i) {
        input.SetScriptedVector(PlayerActions::s_sMove, {1, 0});
        Frame();
    }
    EXPECT_NEAR((PlayerPosition() - from).Length(), 0.0f, 1e-4f);
    // The reported trajectory must be zero too, since a locked ship that merely stayed in place
    // could still be reporting movement to whatever reads it.
    EXPECT_EQ(controller->GetMovementTrajectory(), eng::Vec2{});
}

// A hit only sets a mark, and the death check turns that mark into one lost life however many hits
// came in. The frame is therefore run in two halves by hand, so the state between hit and death
// can be looked at.
TEST_F(PlayerScenario, TwoDeadlyHitsInOneFrameCostOneLife) {
    SpawnPlayer();
    Frame();
    int hasDied = 0;
    Hazard(Types::s_sTag_Enemy, {0.03f, 0});
    Hazard(Types::s_sTag_EnemyBullets, {-0.03f, 0});
    // Both touch in the same step: the first hit marks, the second finds the mark.
    TimerManager::Update(kFrame);
    // Stands in for Frame() here: it runs the contacts but leaves the death check for the explicit
    // call below.
    world.RunFrame(kFrame, false);
    EXPECT_TRUE(state->GetPlayerMarkedForDeath());
    EXPECT_EQ(state->m_iLives, 3u);  // nothing happens before the death check
    DeathCheck();
    hasDied += state->PlayerIsAlive() ? 0 : 1;
    // Both hazards are still in place during these ten frames, so the count of 2 also shows that a
    // dead ship loses nothing more.
    Frame(10);
    EXPECT_EQ(state->m_iLives, 2u);
    EXPECT_EQ(hasDied, 1);
    EXPECT_FALSE(state->GetPlayerMarkedForDeath());
    EXPECT_EQ(state->m_iNumberOfDeaths, 1);
    // Dead until respawned: further hits are ignored.
    player->GetComponent<PlayerHitDetection>()->DoImpact();
    EXPECT_FALSE(state->GetPlayerMarkedForDeath());
}

TEST_F(PlayerScenario, OtherTagsDoNotHurt) {
    SpawnPlayer();
    Frame();
    Hazard(Types::s_sTAG_Environment, {0.03f, 0});
    Hazard(Types::s_sTag_PlayerBullets, {-0.03f, 0});
    Frame(3);
    EXPECT_EQ(state->m_iLives, 3u);
    EXPECT_TRUE(state->PlayerIsAlive());
}

// Both guards start alike and part ways once the period has run out. After 5 + 30 frames about
// 0.58 seconds have passed, beyond the 0.5 of the invulnerable period, so the next hit costs a
// life there and still costs none in god mode.
TEST_F(PlayerScenario, InvulnerableOrGodPlayerIgnoresHits) {
    enum class Guard { Invulnerable, GodMode };
    for (Guard guard : {Guard::Invulnerable, Guard::GodMode}) {
        SpawnPlayer();
        Frame();
        if (guard == Guard::Invulnerable) state->StartInvulnerablePeriod();
        else state->SetPlayerIsGod(true);
        eng::GameObject* enemy = Hazard(Types::s_sTag_Enemy, PlayerPosition() + eng::Vec2{0.03f, 0});
        Frame(5);
        EXPECT_FALSE(state->GetPlayerMarkedForDeath());
        EXPECT_EQ(state->m_iLives, 3u);
        // The invulnerable period ends after 0.5 s of game time; god mode stays.
        Frame(30);
        // The timed period shows up through the same PlayerIsGod query as god mode, and has to
        // clear it again when it ends.
        EXPECT_EQ(state->PlayerIsGod(), guard == Guard::GodMode);
        // Hits the ship directly instead of waiting for the hazard to make a new contact. The
        // frame after it carries out the death, if there is one.
        player->GetComponent<PlayerHitDetection>()->DoImpact();
        Frame();
        EXPECT_EQ(state->m_iLives, guard == Guard::GodMode ? 3u : 2u);
        world.DestroyImmediate(enemy);
        world.DestroyImmediate(player);
    }
}

TEST_F(PlayerScenario, InvulnerabilityTintsTheShipAndRestoresIt) {
    SpawnPlayer();
    auto* sr = player->GetComponent<eng::SpriteRenderer>();
    state->StartInvulnerablePeriod();
    // Checked before any frame has run, so the tint has to be applied by the call that starts the
    // period.
    EXPECT_EQ(sr->color, state->m_gcInvulnerableMat);
    // 31 frames are about 0.517 seconds, just past the 0.5 second period.
    Frame(31);
    EXPECT_EQ(sr->color, state->m_gcSpriteDefaultMat);
    // A handle of 0 means no timer is pending, so the end of the period must clear it as well as
    // restore the colour.
    EXPECT_EQ(state->m_iInvTimerHandle, 0u);
}

// The player starts with 3 lives. In the game without extra lives the points must not be collected
// towards one either, so m_iScoreToNextLife stays at 0 after 250002 points.
TEST_F(PlayerScenario, ExtraLivesComeOnlyInGameB) {
    struct Case {
        bool quellan;
        uint32_t points;
        uint32_t lives;
        uint32_t towards;
    };
    const Case cases[] = {
        {false, 125000, 3, 125000},
        {false, 125001, 4, 1},
        {false, 250002, 5, 2},
        {true, 250002, 3, 0},
    };
    for (const Case& c : cases) {
        SpawnPlayer(c.quellan);
        int livesEvents = 0;
        struct Counter {
            int* n;
            void Count() { ++*n; }
        } counter{&livesEvents};
        Messenger::AddListener(Types::s_sHUD_LivesUpdated, &counter, &Counter::Count);
        EXPECT_TRUE(state->AddScore(c.points));
        EXPECT_EQ(state->m_iLives, c.lives) << c.points << (c.quellan ? " A" : " B");
        EXPECT_EQ(state->m_iScoreToNextLife, c.towards);
        // One message goes out per life gained, not one per call to AddScore: 250002 points give
        // two lives and two messages.
        EXPECT_EQ(livesEvents, static_cast<int>(c.lives - 3));
        // The listener points at `counter`, which ends with this pass of the loop, so it has to be
        // removed before the next player can send anything.
        Messenger::ClearAll();
        world.DestroyImmediate(player);
    }
}

// At a limit the change has no effect, yet the call still returns true and listeners are still
// told. Only a locked player makes the calls return false and stay silent.
TEST_F(PlayerScenario, LivesAndMultiplierSaturateAndStillBroadcast) {
    SpawnPlayer();
    std::vector<std::string> heard;
    struct Ear {
        std::vector<std::string>* heard;
        void Lives() { heard->push_back("lives"); }
        void Mult() { heard->push_back("mult"); }
        void Score() { heard->push_back("score"); }
    } ear{&heard};
    Messenger::AddListener(Types::s_sHUD_LivesUpdated, &ear, &Ear::Lives);
    Messenger::AddListener(Types::s_sHUD_MultiplierUpdated, &ear, &Ear::Mult);
    Messenger::AddListener(Types::s_sHUD_ScoreUpdated, &ear, &Ear::Score);

    state->m_iLives = 99;
    EXPECT_TRUE(state->AddLives(1));
    EXPECT_EQ(state->m_iLives, 99u);
    // The multiplier starts at its floor of 1, so this must leave it there and not bring it to 0,
    // which would make every later score worthless.
    EXPECT_TRUE(state->DecMultiplier(1));
    EXPECT_EQ(state->m_iScoreMultiplier, 1u);
    EXPECT_TRUE(state->AddMultiplier(200));
    EXPECT_EQ(state->m_iScoreMultiplier, 99u);
    // The multiplier is 99 by now, so 10 points add 990.
    EXPECT_TRUE(state->AddScore(10));
    EXPECT_EQ(state->m_iScore, 990u);
    // Four accepted calls give four messages in call order, including the two that changed
    // nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"lives", "mult", "mult", "score"}));

    // Locked: every change is refused and nothing is sent.
    heard.clear();
    state->LockPlayer();
    EXPECT_FALSE(state->AddScore(10));
    EXPECT_FALSE(state->AddLives(1));
    EXPECT_FALSE(state->AddMultiplier(1));
    EXPECT_FALSE(state->DecMultiplier(1));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(state->m_iScore, 990u);
}

TEST_F(PlayerScenario, DeathWithNoLivesLeftStaysAtZero) {
    SpawnPlayer();
    state->m_iLives = 0;
    // The return value is the number of lives left. With none to take, the count has to stay at 0,
    // as an unsigned count taken below zero would wrap to a huge number.
    EXPECT_EQ(state->OnPlayerHasDied(), 0u);
    EXPECT_EQ(state->m_iLives, 0u);
    EXPECT_FALSE(state->PlayerIsAlive());
    state->OnPlayerRespawn();
    EXPECT_TRUE(state->PlayerIsAlive());
    EXPECT_TRUE(state->PlayerIsGod());  // game A respawns invulnerable
}

TEST_F(PlayerScenario, PowerUpsChooseSpeedAndKeepTheBestGun) {
    SpawnPlayer();
    state->AddPowerUp(EPowerUp::_SPEED1);
    EXPECT_FLOAT_EQ(state->GetPlayerMovementSpeed(), 0.90f);
    state->AddPowerUp(EPowerUp::_SPEED2);
    EXPECT_FLOAT_EQ(state->GetPlayerMovementSpeed(), 1.05f);
    auto* inv = player->GetComponent<PlayerInventory>();
    state->AddPowerUp(EPowerUp::_LASER_SINGLE);
    state->AddPowerUp(EPowerUp::_SHOT_DOUBLE);
    // The double shot was picked up last, but the single laser ranks higher, so gun 3 stays
    // equipped. The state must then hand out the same gun as the inventory.
    EXPECT_EQ(PlayerInventory::WeaponIndexFor(inv->m_iInventoryItems), 3);
    EXPECT_EQ(state->GetEquippedWeapon(), inv->GetEquippedWeapon());
    state->AddPowerUp(EPowerUp::_OPTION);
    ASSERT_NE(inv->GetPlayerOption(), nullptr);
    EXPECT_TRUE(inv->GetPlayerOption()->ActiveSelf());
    // A death in game A with dropping off keeps everything.
    state->SetPlayerCanDrop(false);
    // The whole mask is compared, so losing the option or a speed level would show as surely as
    // losing the gun.
    const uint64_t held = inv->m_iInventoryItems;
    state->OnPlayerHasDied();
    EXPECT_EQ(inv->m_iInventoryItems, held);
}

// Follows one ship through firing, a change of gun, release and lock. Both guns exist from the
// start, and only the equipped one may fire.
TEST_F(PlayerScenario, FireStickRunsOnlyTheEquippedGun) {
    SpawnPlayer();
    auto* inv = player->GetComponent<PlayerInventory>();
    ASSERT_NE(inv->m_gcWeapon_ShotSingle.Get(), nullptr);
    ASSERT_NE(inv->m_gcWeapon_LaserSingle.Get(), nullptr);
    EXPECT_EQ(state->GetEquippedWeapon(), inv->m_gcWeapon_ShotSingle.Get());
    Frame();
    // Holds the fire direction for `frames` frames by setting it before each one, and leaves
    // nothing held afterwards.
    auto fire = [&](int frames, eng::Vec2 dir) {
        for (int i = 0; i < frames; ++i) {
            input.SetScriptedVector(PlayerActions::s_sFire, dir);
            Frame();
        }
    };
    fire(10, {1, 0});
    EXPECT_GT(inv->m_gcWeapon_ShotSingle->BulletsInFlight(), 0);
    EXPECT_EQ(inv->m_gcWeapon_LaserSingle->BulletsInFlight(), 0);

    state->AddPowerUp(EPowerUp::_LASER_SINGLE);
    EXPECT_EQ(state->GetEquippedWeapon(), inv->m_gcWeapon_LaserSingle.Get());
    // No frame has run since the power-up, so the change of gun itself has to switch the old one
    // off; otherwise it could go on firing beside the new one.
    EXPECT_FALSE(inv->m_gcWeapon_ShotSingle->m_bCanFire);  // the old gun stops at once
    fire(10, {0, 1});
    EXPECT_GT(inv->m_gcWeapon_LaserSingle->BulletsInFlight(), 0);
    Frame();  // fire released
    EXPECT_FALSE(inv->m_gcWeapon_LaserSingle->m_bCanFire);
    // Locked (a glide, a death): holding fire stops the gun at the next step.
    fire(2, {0, 1});
    state->LockPlayer();
    // The fire direction is still being held here, so it is the lock and not a release that must
    // stop the gun.
    fire(1, {0, 1});
    EXPECT_FALSE(inv->m_gcWeapon_LaserSingle->m_bCanFire);
}

// A push with any leftward part faces the ship west, even one as slight as (-0.2, -0.9), while a
// purely vertical push keeps the facing it had. The steps therefore depend on their order: (0, 1)
// expects west only because west came before it, and (0, -1) expects east for the same reason.
TEST_F(PlayerScenario, ShipFacesItsLastSidewaysDirection) {
    SpawnPlayer();
    auto* su = player->GetComponent<PlayerSpriteDirectionUpdater>();
    auto* sr = player->GetComponent<eng::SpriteRenderer>();
    Frame();
    struct Step {
        eng::Vec2 dir;
        bool west;
    };
    const Step steps[] = {{{-1, 0}, true}, {{0, 1}, true}, {{-0.2f, -0.9f}, true}, {{1, 0}, false}, {{0, -1}, false}};
    for (const Step& s : steps) {
        input.SetScriptedVector(PlayerActions::s_sMove, s.dir);
        Frame();
        EXPECT_EQ(sr->GetSprite(), s.west ? su->m_gcW : su->m_gcE) << s.dir.x << ", " << s.dir.y;
    }
}

}  // namespace
}  // namespace playertest
