// Pooled enemies: a copy that died and comes back from its template's pool must play exactly as
// a copy built new would, wherever and whenever it comes back (same path, same random draws).
#include "EnemiesTestWorld.h"
#include "Engine/Data/TemplatePool.h"
#include "Game/Spawn_Death/SpawnPrefab.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Game/Transforms/AttractToPlayer.h"

namespace enemytest {
namespace {

class EnemyPool : public EnemiesWorld, public ::testing::WithParamInterface<const char*> {
protected:
    struct Trace {
        std::vector<eng::Vec3> path;
        uint64_t rng = 0;
        int32_t hitPoints = 0;
    };

    /// Spawns the enemy at `at` into the stand-in wave and follows it for two seconds.
    Trace Follow(eng::Vec3 at) {
        eng::Random::Global().SetSeed(77);
        eng::GameObject* enemy = Instance(GetParam(), at);
        Trace t;
        if (!enemy) return t;
        EnemyContext::AddRoomObjectToRoomController(enemy);
        for (int i = 0; i < 8; ++i) {
            Seconds(0.25f);
            t.path.push_back(enemy->transform().Position());
        }
        t.rng = eng::Random::Global().StateDigest();
        if (auto* hp = enemy->GetComponent<TrackHitPoints>()) t.hitPoints = hp->GetHitPointsRemaining();
        EndWave();
        return t;
    }

    /// The enemy and all it added to the wave (a hatcher's young) go, as when a wave is wiped.
    void EndWave() {
        for (auto& r : Stage::s_aWave)
            if (eng::GameObject* go = r.Get()) world.Destroy(go);
        Stage::s_aWave.clear();
        Frame();
    }
};

TEST_P(EnemyPool, AReusedEnemyPlaysAsANewOne) {
    player->transform().SetPosition(eng::Vec3{1.0f, 0.5f, 0.0f});
    const Trace fresh = Follow({-1.0f, -0.5f, 0.0f});
    ASSERT_EQ(fresh.path.size(), 8u);

    std::string error;
    const eng::Prefab prefab = eng::Prefab::Load(GetParam(), &error);
    ASSERT_TRUE(eng::TemplatePool::Reserve(prefab, 1, world.ActiveScene(), error)) << error;
    // Its first life elsewhere, hurt and on the move, then it dies and is parked.
    eng::Random::Global().SetSeed(5);
    eng::GameObject* first = Instance(GetParam(), {0.8f, -0.8f, 0.0f});
    ASSERT_NE(first, nullptr);
    EnemyContext::AddRoomObjectToRoomController(first);
    Seconds(1.3f);
    if (auto* hp = first->GetComponent<TrackHitPoints>()) hp->DoOnImpactFromPlayer(1, false, false);
    Frame();
    EndWave();
    ASSERT_EQ(eng::TemplatePool::ParkedCount(prefab), 1);

    const Trace reused = Follow({-1.0f, -0.5f, 0.0f});
    ASSERT_EQ(reused.path.size(), fresh.path.size());
    for (size_t i = 0; i < fresh.path.size(); ++i)
        EXPECT_NEAR(eng::Vec3::Distance(reused.path[i], fresh.path[i]), 0.0f, 1e-4f) << "at " << i;
    EXPECT_EQ(reused.rng, fresh.rng) << "the same random draws";
    EXPECT_EQ(reused.hitPoints, fresh.hitPoints);
}

INSTANTIATE_TEST_SUITE_P(Pooled, EnemyPool,
                         ::testing::Values("Enemy_Grunt", "Enemy_Grunt_Wary", "Enemy_Seeker", "Enemy_Bouncer",
                                           "Enemy_Drifter", "Enemy_Mine", "Enemy_Grunt_Quellan",
                                           "Enemy_Drifter_Quellan", "Enemy_BabyEnforcer", "Enemy_Hatcher",
                                           "Enemy_DomeBrain", "Enemy_CircularGun_Brakkus", "EnemyBullet_CruiseMissile"),
                         [](const auto& info) { return std::string(info.param); });

// A wave enemy's power-up slot comes off in its template: a copy drops what the arena handed
// that life only, so a pooled copy never carries its last life's power-up into the next.
class DropSlotPool : public EnemiesWorld {
protected:
    /// Spawns a grunt, hands its slot the drop if asked, kills it; the drops now in the scene.
    int KillAt(eng::Vec3 at, const eng::Prefab* drop) {
        eng::GameObject* enemy = Instance("Enemy_Grunt", at);
        auto* slot = enemy ? enemy->GetComponent<WavePowerupDrop>() : nullptr;
        if (!slot) return -1;
        EXPECT_FALSE(slot->Enabled()) << "off until handed a drop";
        if (drop) slot->Carry(*drop);
        Frame();
        enemy->GetComponent<TrackHitPoints>()->DoOnImpactFromPlayer(99, false, false);
        Frame();
        int n = 0;
        for (auto& o : world.ActiveScene()->Objects())
            if (o->name == "Effect_BulletImpact" && o->ActiveSelf()) ++n;
        return n;
    }
};

TEST_F(DropSlotPool, AReusedEnemyDropsOnlyWhatThisLifeWasHanded) {
    std::string error;
    const eng::Prefab grunt = eng::Prefab::Load("Enemy_Grunt", &error);
    const eng::Prefab drop = eng::Prefab::Load("Effect_BulletImpact", &error);
    ASSERT_TRUE(drop) << error;
    ASSERT_TRUE(eng::TemplatePool::Reserve(grunt, 1, world.ActiveScene(), error)) << error;
    EXPECT_EQ(KillAt({0.5f, 0.0f, 0.0f}, &drop), 1);
    ASSERT_EQ(eng::TemplatePool::ParkedCount(grunt), 1);
    EXPECT_EQ(KillAt({-0.5f, 0.0f, 0.0f}, nullptr), 1) << "the reused copy drops nothing";
    ASSERT_EQ(eng::TemplatePool::ParkedCount(grunt), 1);
    EXPECT_EQ(KillAt({0.0f, 0.5f, 0.0f}, &drop), 2);
}

// A dropped pick-up that comes back from its pool is drawn to the ship as a new one is, and
// hears the room transition again (once: its first life stopped listening when it came back).
class PickupPool : public EnemiesWorld {
protected:
    /// Drops the multiplier beside the ship, follows it, stops it with a room transition.
    std::vector<eng::Vec3> Follow() {
        eng::GameObject* pickup = Instance("Pickup_Multiplier", {0.8f, 0.5f, 0.0f});
        std::vector<eng::Vec3> path;
        if (!pickup) return path;
        for (int i = 0; i < 6; ++i) {
            Seconds(0.1f);
            path.push_back(pickup->transform().Position());
        }
        Messenger::Invoke(Types::s_sGF_BeginRoomTransition);
        Seconds(0.2f);
        path.push_back(pickup->transform().Position());
        world.Destroy(pickup);
        Frame();
        return path;
    }
};

TEST_F(PickupPool, AReusedPickupIsDrawnAndStoppedAsANewOne) {
    player->transform().SetPosition(eng::Vec3{1.0f, 0.5f, 0.0f});
    const std::vector<eng::Vec3> fresh = Follow();
    ASSERT_EQ(fresh.size(), 7u);
    ASSERT_GT(eng::Vec3::Distance(fresh.front(), fresh[5]), 1e-3f) << "drawn to the ship";
    EXPECT_NEAR(eng::Vec3::Distance(fresh[5], fresh[6]), 0.0f, 1e-6f) << "stopped by the transition";

    std::string error;
    const eng::Prefab prefab = eng::Prefab::Load("Pickup_Multiplier", &error);
    ASSERT_TRUE(eng::TemplatePool::Reserve(prefab, 1, world.ActiveScene(), error)) << error;
    const std::vector<eng::Vec3> first = Follow();  // its first life ends stopped
    ASSERT_EQ(eng::TemplatePool::ParkedCount(prefab), 1);
    const std::vector<eng::Vec3> reused = Follow();
    ASSERT_EQ(reused.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_NEAR(eng::Vec3::Distance(reused[i], fresh[i]), 0.0f, 1e-5f) << "at " << i;
}

}  // namespace
}  // namespace enemytest
