// Game B on its real scene, headless: the development start opens "Lvl_Brakkus" from the root
// scene, and the wave cycle, drops, deaths and the end of the game run as they do in play.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../Flow/FlowTestKit.h"
#include "Engine/Render/Camera2D.h"
#include "Engine/UI/UIRect.h"
#include "Game/NPC/EnemyObjectBase.h"
#include "Game/RoomControllers/BrakkusWaveInfo.h"
#include "Game/RoomControllers/rc_BrakkusController.h"
#include "Game/Spawn_Death/SpawnPrefab.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/GameMode_Brakkus.h"
#include "Global/Util/Anims/Anim_LoopFrames.h"
#include "Player/PlayerState.h"
#include "UI/GameOverScreen.h"
#include "UI/InGameHud.h"
#include "UI/PowerupCallout.h"

namespace flowtest {
namespace {

// Plays the arena on its real scene through the flow kit's simulated frames. SetUp starts the game
// at the arena and fetches its controller, and the tests then wait on the controller's
// m_bIsPlaying and m_iCurrentWave to learn when a wave is live or cleared. A typical test waits
// for a live wave, changes the wave list or the player, removes the enemies and checks the wave
// that follows. Changes to the wave list show only in a wave that starts later, which is why
// MakeSingleWave is followed by ClearAndPlay.
class BrakkusGame : public FlowTest {
protected:
    // The development start has to be requested before Boot. A fatal failure here makes gtest skip
    // the test body, so the tests can use rc without checking it for null.
    void SetUp() override {
        FlowTest::SetUp();
        std::string error;
        ASSERT_TRUE(GameStateManager::RequestDevelopmentStart("Lvl_Brakkus", true, error)) << error;
        Boot();
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 2.0f));
        rc = GameMode_Brakkus::GetController();
        ASSERT_NE(rc, nullptr) << "the arena registers its controller";
        ASSERT_EQ(GameMode::GetRoomController(), rc) << "the arena is the active room";
    }
    // Null if the game's player state is of another type; the callers use the result unchecked.
    PlayerState* Player() const { return dynamic_cast<PlayerState*>(Game()->GetPlayerState()); }
    /// Keeps the ship alive through the wave (enemies still treat it as present).
    void Invulnerable() { Player()->m_bIsGod = true; }

    // Wave numbers count from 1. If the wanted wave is already live, this is satisfied by that
    // wave and does not wait for a fresh one.
    bool RunUntilWaveLive(int iWave, float fMaxSeconds = 5.0f) {
        return RunUntil([&] { return rc->m_bIsPlaying && rc->m_iCurrentWave == iWave; }, fMaxSeconds);
    }
    // Keeps the list's order, so for a wave whose enemies are all alive, index i matches
    // GetSpawnPosition(i). Empty entries and objects already marked for destruction are left out.
    // The pointers are plain, so they are good only while the enemies live.
    std::vector<eng::GameObject*> WaveEnemies() const {
        std::vector<eng::GameObject*> out;
        for (const auto& r : rc->m_aBrakRoomObjects)
            if (eng::GameObject* go = r.Get(); go && !go->IsDestroying()) out.push_back(go);
        return out;
    }
    // Removes the enemies without a hit, so nothing is damaged or shot down. WaveEnemies returns a
    // copy, so destroying objects does not disturb the loop.
    void KillWave() {
        for (eng::GameObject* go : WaveEnemies()) world->Destroy(go);
    }
    /// Clears the live wave and runs until wave `iWave` is live.
    bool ClearAndPlay(int iWave) {
        KillWave();
        // Needed when the same wave is replayed: without it, the wait for wave 1 would be met at
        // once by the old wave 1, which is still marked as playing.
        if (!RunUntil([&] { return !rc->m_bIsPlaying; }, 1.0f)) return false;
        return RunUntilWaveLive(iWave);
    }
    // Covers every loaded scene and includes inactive objects, unlike CountNamed, so objects that
    // were only switched off still count as left behind.
    size_t LiveObjects() const {
        size_t n = 0;
        for (size_t i = 0; i < world->SceneCount(); ++i)
            for (const auto& o : world->SceneAt(i)->Objects())
                if (!o->IsDestroying()) ++n;
        return n;
    }
    int CountNamed(std::string_view name) const {
        int n = 0;
        for (size_t i = 0; i < world->SceneCount(); ++i)
            for (const auto& o : world->SceneAt(i)->Objects())
                if (!o->IsDestroying() && o->ActiveInHierarchy() && o->name == name) ++n;
        return n;
    }
    /// The first wave only, holding `n` grunts of which `k` carry power-ups.
    void MakeSingleWave(int k, int n) {
        // With one wave in the list, the cycle comes back to wave 1 each time.
        rc->m_aWavesInfo.resize(1);
        BrakkusWaveInfo* w = rc->m_aWavesInfo[0].Get();
        w->m_aEnemies.resize(1);
        // Changes only the count; the first enemy entry keeps its other settings.
        w->m_aEnemies[0]._iSpawnCount = n;
        w->m_iNumberOfPowerups = k;
    }

    rc_BrakkusController* rc = nullptr;
};

TEST_F(BrakkusGame, ThreeWavesCycleAndTheHudCountsThem) {
    Invulnerable();
    rc->m_aWavesInfo.resize(3);
    InGameHud* hud = Game()->GetGameHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(GameMode_Brakkus::s_iWaveNumber, 0u) << "the first announcement shows wave 0";
    std::vector<int> played;
    std::vector<std::string> shown;
    // Two full cycles and the start of a third, so the step from 3 back to 1 is seen twice.
    const int expected[] = {1, 2, 3, 1, 2, 3, 1};
    for (int wave : expected) {
        ASSERT_TRUE(RunUntilWaveLive(wave)) << "wave " << wave << " never went live";
        // Collected and compared after the loop, so a failure shows the whole sequence and not
        // just one wrong wave.
        played.push_back(static_cast<int>(GameMode_Brakkus::s_iWaveNumber));
        shown.push_back(hud->m_sWaveNumber ? hud->m_sWaveNumber->Text() : "<none>");
        EXPECT_TRUE(GameMode::CanPause()) << "a live wave may be paused";
        KillWave();
        RunFrames(2);  // destroyed at the end of the first frame, cleared in the second
        EXPECT_FALSE(rc->m_bIsPlaying) << "a wave with nothing left is cleared";
        EXPECT_FALSE(GameMode::CanPause()) << "no pause during the transition";
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(shown, (std::vector<std::string>{"W:1", "W:2", "W:3", "W:1", "W:2", "W:3", "W:1"}));
    EXPECT_TRUE(Logged().Contains("Brakkus: wave 3 cleared"));
}

TEST_F(BrakkusGame, PowerupsGoToTheFirstKEnemiesAndTheKthHoldsTheTripleLaser) {
    // The drop an enemy carries: a switched-on one (every wave enemy has an empty slot, off).
    auto carried = [](const eng::GameObject* go) -> SpawnPrefab* {
        SpawnPrefab* drop = nullptr;
        // Walks all components because an enemy can hold several SpawnPrefabs; the switched-off
        // ones are passed over.
        for (const auto& comp : go->Components())
            if (auto* sp = dynamic_cast<SpawnPrefab*>(comp.get()); sp && sp->Enabled()) drop = sp;
        return drop;
    };
    Invulnerable();
    const std::string laser = rc->m_goTripleLaser.Name();
    std::vector<std::string> drawable;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
    // list. The last entry is left out on purpose and checked separately as `never`.
    for (size_t i = 0; i + 1 < rc->m_aPowerups.size(); ++i) drawable.push_back(rc->m_aPowerups[i].Name());
    const std::string never = rc->m_aPowerups.back().Name();
    struct Case {
        int k, n;
    } cases[] = {{3, 5}, {1, 4}, {0, 3}, {4, 4}};
    // ClearAndPlay ends the wave in progress, so one must be live before the loop.
    ASSERT_TRUE(RunUntilWaveLive(1));
    for (const Case& c : cases) {
        MakeSingleWave(c.k, c.n);  // the only wave: the cycle replays it
        ASSERT_TRUE(ClearAndPlay(1)) << "k=" << c.k;
        const auto enemies = WaveEnemies();
        ASSERT_EQ(static_cast<int>(enemies.size()), c.n);
        // For k=3, n=5: enemies 0 and 1 hold something from the drawable list, enemy 2 the laser,
        // enemies 3 and 4 nothing.
        for (int i = 0; i < c.n; ++i) {
            SpawnPrefab* drop = carried(enemies[static_cast<size_t>(i)]);
            if (i >= c.k) {
                EXPECT_EQ(drop, nullptr) << "k=" << c.k << " enemy " << i << " carries nothing";
            } else if (i == c.k - 1) {
                ASSERT_NE(drop, nullptr);
                EXPECT_EQ(drop->m_goPrefab.Name(), laser) << "k=" << c.k;
            } else {
                ASSERT_NE(drop, nullptr);
                EXPECT_NE(std::find(drawable.begin(), drawable.end(), drop->m_goPrefab.Name()), drawable.end());
                EXPECT_NE(drop->m_goPrefab.Name(), never) << "the list's last entry is never drawn";
            }
        }
    }
    // With a two-entry list the first is always drawn.
    rc->m_aPowerups.resize(2);
    // As many power-ups as enemies, so each one must carry a drop: five drawn from the list and
    // the laser on the last.
    MakeSingleWave(6, 6);
    ASSERT_TRUE(ClearAndPlay(1));
    for (eng::GameObject* e : WaveEnemies()) {
        SpawnPrefab* sp = carried(e);
        ASSERT_NE(sp, nullptr);
        if (sp->m_goPrefab.Name() != laser) {
            EXPECT_EQ(sp->m_goPrefab.Name(), rc->m_aPowerups[0].Name());
        }
    }
}

TEST_F(BrakkusGame, EnemiesAreAnnouncedAwayFromTheCentre) {
    Invulnerable();
    for (int wave = 1; wave <= 3; ++wave) {
        ASSERT_TRUE(RunUntilWaveLive(wave));
        // Without this, a wave that spawned nothing would pass, because the loop below would have
        // no entries to check.
        ASSERT_GT(rc->m_iRoomObjectCount, 0);
        for (int i = 0; i < rc->m_iRoomObjectCount; ++i) {
            const eng::Vec3 p = rc->GetSpawnPosition(i);
            EXPECT_GT(eng::Vec2::Distance(p.xy(), GameMode_Brakkus::GetRoomOrigin()),
                      Types::s_fBRAK_MinDistanceToPlayer);
        }
        KillWave();
        ASSERT_TRUE(RunUntil([&] { return !rc->m_bIsPlaying; }, 1.0f));
    }
}

TEST_F(BrakkusGame, ARegisteredSpawnedItemKeepsTheWaveOpen) {
    Invulnerable();
    ASSERT_TRUE(RunUntilWaveLive(1));
    // A bare object without components, so it can hold the wave open only by being registered.
    eng::GameObject* item = world->CreateObject("CruiseMissileStandIn");
    // The returned 1 is the new count, which shows that the item list was empty before.
    EXPECT_EQ(GameMode_Brakkus::AddRoomItemToRoomController(item), 1);
    KillWave();
    // Far longer than the two frames in which a wave with nothing left is cleared.
    RunSeconds(1.0f);
    EXPECT_TRUE(rc->m_bIsPlaying) << "the item still flies: the wave is not cleared";
    EXPECT_FALSE(Logged().Contains("Brakkus: wave 1 cleared"));
    world->Destroy(item);
    RunFrames(3);
    EXPECT_FALSE(rc->m_bIsPlaying);
    EXPECT_TRUE(Logged().Contains("Brakkus: wave 1 cleared"));
    ASSERT_TRUE(RunUntilWaveLive(2));
}

TEST_F(BrakkusGame, TheFirstPlayerBulletToTouchAnEnemyDropsOneSpeedPowerup) {
    Invulnerable();
    ASSERT_TRUE(RunUntilWaveLive(1));
    // No enemy carries a power-up of its own, so a speed power-up that appears must come from the
    // first hit. Three enemies leave targets for the later hits.
    MakeSingleWave(0, 3);
    ASSERT_TRUE(ClearAndPlay(1));
    const std::string speed = rc->m_goSpeed2.Name();
    ASSERT_EQ(CountNamed(speed), 0);
    eng::GameObject* ship = Game()->GetPlayerObject();
    ASSERT_NE(ship, nullptr);
    // Line every enemy up east of the ship and fire east.
    int most = 0;
    bool dropped = false;
    // At most 240 frames, or 4 s, ending early once no enemy is left.
    for (int f = 0; f < 240 && !WaveEnemies().empty(); ++f) {
        const eng::Vec3 s = ship->transform().Position();
        // Enemies stand 0.5, 0.8 and 1.1 east of the ship. They are put back each frame, so their
        // own movement cannot take them out of the line of fire, and when the front one dies the
        // next moves up to 0.5.
        float dx = 0.5f;
        for (eng::GameObject* e : WaveEnemies()) {
            e->transform().SetPosition(eng::Vec3{s.x + dx, s.y, 0.0f});
            dx += 0.3f;
        }
        Sys().input.SetScriptedVector("Fire", {1.0f, 0.0f});
        RunFrames(1);
        const int n = CountNamed(speed);
        // Keeps the highest number present at one time, because a power-up may be gone again by
        // the end of the loop.
        most = std::max(most, n);
        dropped = dropped || n > 0;
    }
    EXPECT_TRUE(dropped) << "the first hit drops the speed power-up";
    EXPECT_EQ(most, 1) << "later hits in the same wave drop no more";
    EXPECT_TRUE(rc->m_bFirsKill);
}

TEST_F(BrakkusGame, ADeathWithLivesLeftReturnsEveryEnemyToItsPlace) {
    ASSERT_TRUE(RunUntilWaveLive(1));
    Invulnerable();
    // Without this second the enemies could still be standing where they spawned, and the return
    // would prove nothing.
    RunSeconds(1.0f);  // the enemies move off their spawn points
    const auto enemies = WaveEnemies();
    ASSERT_FALSE(enemies.empty());
    std::vector<eng::Vec2> recorded;
    // Read before the death, so the positions checked afterwards do not depend on anything the
    // respawn may change.
    for (eng::GameObject* e : enemies) recorded.push_back(e->GetComponent<EnemyObjectBase>()->GetInitPosition().xy());
    for (size_t i = 0; i < enemies.size(); ++i)
        EXPECT_EQ(recorded[i], rc->GetSpawnPosition(static_cast<int>(i)).xy()) << "recorded where it was spawned";
    const uint32_t lives = Player()->m_iLives;
    // At least two lives are needed; on the last one the death would end the game instead of
    // starting a respawn.
    ASSERT_GT(lives, 1u);
    Player()->m_bIsGod = false;
    // Forces the death directly, so the test does not depend on an enemy reaching the ship.
    GameMode::OnPlayerHasDied();
    RunFrames(1);
    EXPECT_EQ(Player()->m_iLives, lives - 1);
    EXPECT_FALSE(rc->m_bIsPlaying) << "the cleared test waits while the player is dead";
    EXPECT_EQ(CountNamed("FX_SpawnWarningShort"), static_cast<int>(enemies.size())) << "every return point flashes";
    RunSeconds(0.6f);  // past the first half of the respawn
    for (size_t i = 0; i < enemies.size(); ++i) {
        ASSERT_TRUE(enemies[i]->IsAlive());
        EXPECT_LT(eng::Vec2::Distance(enemies[i]->transform().Position().xy(), recorded[i]), 0.001f) << "enemy " << i;
    }
    ASSERT_TRUE(RunUntil([&] { return rc->m_bIsPlaying; }, 1.0f)) << "the wave resumes after the respawn";
    // The ship returns to the world's (0, 0), which is not quite GetRoomOrigin(), at y -0.08.
    EXPECT_EQ(Game()->GetPlayerObject()->transform().Position().xy(), eng::Vec2{}) << "back at the arena's centre";
}

TEST_F(BrakkusGame, FiftyWavesLeaveNothingBehindAndWhatAWavePlacesKeepsAnimating) {
    // Every enemy is shot down (explosions, shatter, drops), so each wave start finds the last
    // kill's effects still running: they must still go, and the crystals placed with the new
    // wave must go on animating.
    Invulnerable();
    // Taken from the scene, so the cycle arithmetic below follows the number of waves set up
    // there.
    const size_t iWaves = rc->m_aWavesInfo.size();
    ASSERT_GT(iWaves, 0u);
    std::vector<size_t> aLive;
    int iAnimatedChecks = 0;
    for (int iPlayed = 0; iPlayed < 50; ++iPlayed) {
        SCOPED_TRACE(iPlayed);
        ASSERT_TRUE(RunUntil([&] { return rc->m_bIsPlaying; }, 8.0f));
        std::vector<std::pair<Anim_LoopFrames*, int>> aAnims;
        // Collects the animations placed for this wave with the frame each one shows now. Those
        // with a single frame are skipped, since they could never change.
        for (const auto* list : {&rc->m_aRoomObstacles, &rc->m_aRoomOptionals})
            for (const auto& placed : *list)
                if (eng::GameObject* go = placed.Get())
                    if (auto* anim = go->GetComponent<Anim_LoopFrames>(); anim && anim->m_aAnimationFrames.size() > 1)
                        aAnims.emplace_back(anim, anim->m_iCurrentFrame);
        RunSeconds(0.5f);
        for (const auto& [anim, iFrame] : aAnims) EXPECT_NE(anim->m_iCurrentFrame, iFrame) << "a placed crystal froze";
        iAnimatedChecks += static_cast<int>(aAnims.size());
        aLive.push_back(LiveObjects());
        // Goes through the damage path with far more damage than needed, so the kills leave the
        // effects and drops that plain destruction would not.
        for (eng::GameObject* go : WaveEnemies())
            if (auto* hp = go->GetComponent<TrackHitPoints>()) hp->DoOnImpactFromPlayer(999, false, false);
        KillWave();  // anything that took no damage
        ASSERT_TRUE(RunUntil([&] { return !rc->m_bIsPlaying; }, 2.0f));
    }
    EXPECT_GT(iAnimatedChecks, 0) << "some wave places an animated crystal";
    // From the second cycle on every wave follows the same wave as before, so the same wave of
    // a later cycle holds no more than in the second, give or take the short-lived effects of an
    // extra life or an achievement, which fall on different waves in each cycle. (What this
    // guards against grew by hundreds of objects a cycle.)
    constexpr size_t kPassingEffects = 12;
    // Makes sure the loop below has something to compare: it starts with the third cycle.
    ASSERT_GT(aLive.size(), 2 * iWaves);
    // Each wave is compared with the same wave of the second cycle. If there were 10 waves, i = 23
    // would be wave 4 of cycle 3 and would be held against entry 13, wave 4 of cycle 2.
    for (size_t i = 2 * iWaves; i < aLive.size(); ++i)
        EXPECT_LE(aLive[i], aLive[iWaves + i % iWaves] + kPassingEffects)
            << "wave " << i % iWaves + 1 << " in cycle " << i / iWaves + 1;
}

TEST_F(BrakkusGame, TheLastLifeEndsTheGameAtTheGameOverScreen) {
    ASSERT_TRUE(RunUntilWaveLive(1));
    // Set directly, so that a single death uses up the last life.
    Player()->m_iLives = 1;
    GameMode::OnPlayerHasDied();
    RunFrames(2);
    // Checked before the exit state is reached: the life is taken first and the game-over screen
    // comes later.
    EXPECT_EQ(Player()->m_iLives, 0u);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_EXIT, 3.0f));
    ASSERT_NE(Game()->GetGameOverScreen(), nullptr);
    EXPECT_TRUE(Game()->GetGameOverScreen()->IsShowing());
}

TEST_F(BrakkusGame, NoSpawnIsAnnouncedNearerTheShipThanAQuarterOfTheArenasHeight) {
    ASSERT_TRUE(RunUntilWaveLive(1));
    Invulnerable();
    eng::GameObject* ship = Game()->GetPlayerObject();
    ASSERT_NE(ship, nullptr);
    const float fMin = Types::s_fRoomHeight * 0.25f;
    EXPECT_FLOAT_EQ(rc_BrakkusController::s_fMinSpawnDistanceToShip, fMin);
    // Wherever the ship is: the centre every wave starts at, off-centre, by a wall, in a corner.
    for (const eng::Vec2 at :
         {eng::Vec2{0.0f, 0.0f}, eng::Vec2{0.9f, 0.3f}, eng::Vec2{-1.6f, 0.0f}, eng::Vec2{1.6f, -0.8f}}) {
        // No frame runs from here to the end of the draws, so the ship stays exactly where it is
        // put.
        ship->transform().SetPosition(eng::Vec3{at, 0.0f});
        float fNearest = 100.0f;
        for (int i = 0; i < 500; ++i) {
            const eng::Vec2 p = rc->FindSafePosition();
            // Only the smallest distance is kept, so each ship position gives one result instead
            // of 500. The ship's distance may equal the minimum, while the distance from the
            // centre must exceed its own.
            fNearest = std::min(fNearest, eng::Vec2::Distance(p, at));
            EXPECT_GT(eng::Vec2::Distance(p, GameMode_Brakkus::GetRoomOrigin()), Types::s_fBRAK_MinDistanceToPlayer);
        }
        EXPECT_GE(fNearest, fMin) << "ship at " << at.x << ", " << at.y;
    }
}

TEST_F(BrakkusGame, AnIdleShipOutlivesItsFirstTenSeconds) {
    const uint32_t lives = Player()->m_iLives;
    // Invulnerable is deliberately not called: the ship has to survive the 600 frames as an
    // ordinary one.
    RunSeconds(10.0f);  // no input at all
    EXPECT_EQ(Player()->m_iLives, lives);
    EXPECT_TRUE(Player()->PlayerIsAlive());
    EXPECT_FALSE(Logged().Contains("Sweet Bang Bang count"));
    EXPECT_EQ(rc->m_iCurrentWave, 1) << "the opening wave is live and still there";
}

TEST_F(BrakkusGame, APowerupPickedUpIsNamedByTheShipAndItsGunShowsOnTheHud) {
    Invulnerable();
    ASSERT_TRUE(RunUntilWaveLive(1));
    InGameHud* hud = Game()->GetGameHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->m_gcCallout.Get(), nullptr);
    ASSERT_NE(hud->m_sWeapon.Get(), nullptr);
    EXPECT_EQ(hud->m_sWeapon->Text(), "DOUBLE SHOT") << "every wave starts with the double shot";
    const PowerupCallout* callout = hud->m_gcCallout.Get();
    EXPECT_FALSE(callout->IsShowing());
    // The order of the rows matters, because the ship keeps its gun from one to the next. "DOUBLE
    // LASER" in the last row is the gun picked up in the row before, while the callout still names
    // the new pick-up.
    struct Case {
        const char* pickup;
        std::string callout, gun;
    } cases[] = {
        {"Pickup_Speed1", "SPEED UP", "DOUBLE SHOT"},
        {"Pickup_LaserDouble", "DOUBLE LASER", "DOUBLE LASER"},
        {"Pickup_ShotTriple", "TRIPLE SHOT", "DOUBLE LASER"},  // the best gun held stays in hand
    };
    eng::GameObject* ship = Game()->GetPlayerObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickup);
        std::string error;
        const eng::Prefab pickup = eng::Prefab::Load(c.pickup, &error);
        ASSERT_TRUE(pickup.IsValid()) << error;
        // Placed 0.1 beside the ship so that it is collected by touch. The Ref turns null when the
        // object is gone, which the wait below relies on.
        const eng::Ref<eng::GameObject> p =
            eng::Instantiate(pickup, ship->transform().Position() + eng::Vec3{0.1f, 0.0f, 0.0f});
        ASSERT_TRUE(RunUntil([&] { return !p.Get() || p->IsDestroying(); }, 2.0f)) << "collected";
        // One more frame lets the callout and the HUD catch up with the collection.
        RunFrames(1);
        EXPECT_TRUE(callout->IsShowing());
        EXPECT_EQ(callout->Text(), c.callout);
        EXPECT_EQ(hud->m_sWeapon->Text(), c.gun);
        // Near the ship: centred on it across, just above it.
        const eng::Rect r = hud->m_gcCallout->GetComponent<eng::UIRect>()->ScreenRect();
        // Turns the ship's world position into the reference coordinates of the UI, where y grows
        // downwards. A positive vShip.y - r.Center().y therefore means the callout is above the
        // ship.
        const eng::Vec2 vShip = eng::Camera2D::Main()->WorldToReference(ship->transform().Position().xy());
        EXPECT_NEAR(r.Center().x, vShip.x, 1.5f);
        EXPECT_GT(vShip.y - r.Center().y, 8.0f);
        EXPECT_LT(vShip.y - r.Center().y, 24.0f);
        // The callout has already been up for at least a frame, so another full m_fSeconds takes
        // it past its end. The next row then starts with none showing.
        RunSeconds(callout->m_fSeconds);
        EXPECT_FALSE(callout->IsShowing()) << "a short callout";
    }
    // Two pick-ups taken together are both read, one after the other.
    hud->ShowCallout("TRIPLE LASER");
    hud->ShowCallout("TOP SPEED");
    // Half of the minimum time: the second text must not push out the first yet.
    RunSeconds(callout->m_fMinSeconds * 0.5f);
    EXPECT_EQ(callout->Text(), "TRIPLE LASER");
    // The second half plus 0.05 s passes the minimum, and the waiting text takes over.
    RunSeconds(callout->m_fMinSeconds * 0.5f + 0.05f);
    EXPECT_EQ(callout->Text(), "TOP SPEED");
    EXPECT_TRUE(callout->IsShowing());
    // A death empties the hand: the HUD follows.
    Player()->m_bIsGod = false;
    GameMode::OnPlayerHasDied();
    RunFrames(1);
    // The row loop left a double laser in hand, so "SHOT" can only come from the death.
    EXPECT_EQ(hud->m_sWeapon->Text(), "SHOT");
}

}  // namespace
}  // namespace flowtest
