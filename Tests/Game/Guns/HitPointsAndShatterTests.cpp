// Hit points, the death payout and the pixel shatter, and a shot that kills a target.
#include "Engine/Data/SceneLoader.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderAssets.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Spawn_Death/SpawnPrefab.h"
#include "Global/Util/ParticleSystems/SpriteToParticleSystem.h"
#include "GunsTestWorld.h"

namespace gunstest {
namespace {

// Builds small sprites from raw pixels to check the shatter burst by itself, then kills dummies in
// a world to check what a death sets off. MakeSprite registers the texture with the shared assets
// and the sprite only points to it, so each test uses its own texture name. In the world tests,
// Target sets the hit points and steps a frame so that they take effect before any damage. A fatal
// hit makes the burst and effects at once, while the object itself goes on a later frame, so its
// fields can still be read right after the hit.
eng::Sprite MakeSprite(const std::string& name, int w, int h, std::vector<eng::Rgba8> pixels) {
    auto& assets = eng::RenderAssets::Shared();
    const eng::Texture* tex = assets.AddTexture(name, eng::Texture::FromPixels(w, h, std::move(pixels), name));
    eng::Sprite s;
    s.name = name;
    s.texture = tex;
    s.rect = {0, 0, w, h};
    return s;
}

TEST(PixelShatter, SixteenBySixteenWhiteSpriteGivesOneParticlePerPixel) {
    eng::Sprite sprite = MakeSprite("test_shatter_white", 16, 16, std::vector<eng::Rgba8>(256, {255, 255, 255, 255}));
    const float v = 0.325f;
    std::vector<eng::Particle> burst;
    SpriteToParticleSystem::BuildBurst(sprite, v, 1.75f, burst);
    ASSERT_EQ(burst.size(), 256u);
    const eng::Particle& first = burst.front();  // bottom-left
    EXPECT_NEAR(first.position.x, -0.08f, 1e-6f);
    EXPECT_NEAR(first.position.y, -0.08f, 1e-6f);
    EXPECT_NEAR(first.velocity.x, -v, 1e-6f);
    EXPECT_NEAR(first.velocity.y, -v, 1e-6f);
    const eng::Particle& last = burst.back();  // top-right
    // A pixel is 0.01 units and the sprite is centred on column 8, so column 15 lies at (15 - 8) *
    // 0.01 = 0.07. Its velocity is -v + 15 * 2v / 16 = 7v / 8, which is why the ramp never reaches
    // +v.
    EXPECT_NEAR(last.position.x, 0.07f, 1e-6f);
    EXPECT_NEAR(last.position.y, 0.07f, 1e-6f);
    EXPECT_NEAR(last.velocity.x, v * 7 / 8, 1e-6f);
    EXPECT_NEAR(last.velocity.y, v * 7 / 8, 1e-6f);
    EXPECT_FLOAT_EQ(first.size, 0.01f);
    EXPECT_FLOAT_EQ(first.lifetime, 1.75f);
    EXPECT_FLOAT_EQ(first.remaining, 1.75f);
}

TEST(PixelShatter, OnlyBrightPixelsEmitInTheirOwnColour) {
    // Bottom row (the last row of the image): red, half-transparent white, half-transparent
    // red, dark grey; top row transparent.
    const std::vector<eng::Rgba8> pixels = {{0, 0, 0, 0},     {0, 0, 0, 0},     {0, 0, 0, 0},
                                            {0, 0, 0, 0},     {255, 0, 0, 255}, {255, 255, 255, 128},
                                            {255, 0, 0, 128}, {80, 80, 80, 255}};
    eng::Sprite sprite = MakeSprite("test_shatter_mixed", 4, 2, pixels);
    std::vector<eng::Particle> burst;
    SpriteToParticleSystem::BuildBurst(sprite, 1.0f, 2.75f, burst);
    // Alpha counts together with brightness: the same red emits when opaque but not at alpha 128,
    // while white at 128 is still bright enough. The second particle's velocity is -1 + 0.5 =
    // -0.5.
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0].color, (eng::Color::FromRGBA8(255, 0, 0, 255)));
    EXPECT_EQ(burst[1].color, (eng::Color::FromRGBA8(255, 255, 255, 128)));
    // The skipped pixels still advance the ramp: the second particle is column 1.
    EXPECT_NEAR(burst[1].velocity.x, -1.0f + 1 * 2.0f / 4, 1e-6f);
}

TEST(PixelShatter, LifetimeByClass) {
    EXPECT_FLOAT_EQ(Types::GetPixelShatterLifetime(EPixelShatterLife::_SHORT), 1.75f);
    EXPECT_FLOAT_EQ(Types::GetPixelShatterLifetime(EPixelShatterLife::_MEDIUM), 2.75f);
    EXPECT_FLOAT_EQ(Types::GetPixelShatterLifetime(EPixelShatterLife::_LONG), 5.0f);
    // A value beyond the three named classes gives a lifetime of 0 and does not fall back to one
    // of them.
    EXPECT_FLOAT_EQ(Types::GetPixelShatterLifetime(static_cast<EPixelShatterLife>(3)), 0.0f);
}

class HitPoints : public GunsWorld {
protected:
    TrackHitPoints* Target(uint32_t iDefault) {
        eng::GameObject* o = Instance("TargetDummy");
        if (!o) return nullptr;
        auto* hp = o->GetComponent<TrackHitPoints>();
        hp->m_iDefaultHitPoints = iDefault;
        Frame();
        return hp;
    }
};

TEST_F(HitPoints, DamageIsKeptInZeroToNinetyNine) {
    struct Case {
        uint32_t start;
        uint32_t damage;
        int32_t left;
        bool dies;
    };
    // The limit is applied after the subtraction, not to the starting value: 150 - 1 = 149 is cut
    // to 99, where limiting first would leave 98. At the other end, 3 - 5 becomes 0 and not a
    // negative number.
    const Case cases[] = {{1, 99, 0, true}, {150, 1, 99, false}, {3, 1, 2, false}, {3, 5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " - " << c.damage);
        TrackHitPoints* hp = Target(c.start);
        ASSERT_NE(hp, nullptr);
        eng::Ref<eng::GameObject> go = hp->gameObject();
        hp->DoOnImpactFromPlayer(c.damage, false, false);
        EXPECT_EQ(hp->m_iHitPointsRemaining, c.left);
        // The getter reports at least 1, so a target that has just died still reads as 1. Only the
        // field shows the 0.
        EXPECT_EQ(hp->GetHitPointsRemaining(), c.left == 0 ? 1 : c.left);
        Frame();
        EXPECT_EQ(!go, c.dies);
        if (go) world.Destroy(go.Get());
        Frame();
    }
}

TEST_F(HitPoints, OptionAndEnvironmentImmunities) {
    TrackHitPoints* hp = Target(1);
    ASSERT_NE(hp, nullptr);
    hp->m_bIgnorePlayerOptionKills = true;
    hp->m_bIgnoreEnvironmentalKills = true;
    hp->DoOnImpactFromPlayer(99, true, false);
    hp->DoKilledByEnvironment();
    EXPECT_EQ(hp->m_iHitPointsRemaining, 1);
    // The same 99 damage kills once the second argument is false, so the immunity depends on that
    // flag and not on the amount.
    hp->DoOnImpactFromPlayer(99, false, false);
    EXPECT_EQ(hp->m_iHitPointsRemaining, 0);
}

TEST_F(HitPoints, KillInstantDisablesOnlyTheFirstDrop) {
    SpawnPrefab* drops[2] = {};
    TrackHitPoints* hp = Target(5);
    ASSERT_NE(hp, nullptr);
    std::string error;
    for (SpawnPrefab*& d : drops) {
        d = hp->gameObject()->AddComponent<SpawnPrefab>();
        d->m_goPrefab = eng::Prefab::Load("Effect_BulletImpact", &error);
        d->m_fSpawnRadius = 0;
    }
    hp->KillInstant(false);
    EXPECT_FALSE(drops[0]->Enabled());
    std::vector<eng::GameObject*> made;
    // The objects are counted by name because Find would return one match even if both drops had
    // spawned.
    for (auto& o : world.ActiveScene()->Objects())
        if (o->name == "Effect_BulletImpact") made.push_back(o.get());
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(HitPoints, DeathShattersTheSpriteIntoItsBrightPixels) {
    TrackHitPoints* hp = Target(1);
    ASSERT_NE(hp, nullptr);
    const eng::Sprite* sprite = hp->gameObject()->GetComponent<eng::SpriteRenderer>()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    std::vector<eng::Particle> expected;
    SpriteToParticleSystem::BuildBurst(*sprite, Types::s_fVEL_PixelShatterVelocity, 1.75f, expected);
    // Without this minimum, an almost empty sprite would let the comparisons below pass while
    // proving little.
    ASSERT_GT(expected.size(), 20u);
    // The dummy is moved off the origin so that the position check shows the burst takes its place
    // from the dying object.
    hp->gameObject()->transform().SetPosition(eng::Vec3{0.3f, -0.2f, 0});
    hp->DoOnImpactFromPlayer(1, false, false);
    eng::GameObject* burst = world.Find("Effect_PixelShatter");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().Position(), (eng::Vec3{0.3f, -0.2f, 0}));
    auto* ps = burst->GetComponent<eng::ParticleSystem>();
    ASSERT_EQ(ps->ParticleCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(ps->GetParticle(0).color, expected[0].color);
    EXPECT_NE(world.Find("Effect_Explosion"), nullptr);
    // The burst freezes while the game is paused and its object goes after its lifetime.
    TimerManager::PauseGame();
    Frame();  // the speed follows the game clock from the next frame on
    const eng::Vec3 at = ps->GetParticle(0).position;
    Frame(10);
    EXPECT_EQ(ps->GetParticle(0).position, at);
    TimerManager::UnPauseGame();
    eng::Ref<eng::GameObject> burstRef = burst;
    // This is 305 frames, just over the 5 seconds of the longest shatter class, so the burst's
    // object must be gone whichever class it has.
    Frame(60 * 5 + 5);
    EXPECT_FALSE(burstRef);
}

// The road of one shot: aimed, fired from the pool, it meets the target, which bursts into
// pixels, pays out its score and is destroyed; the bullet goes back to its pool.
TEST_F(HitPoints, AShotKillsATargetDummyAndTheScoreRises) {
    std::string error;
    ASSERT_NE(eng::SceneLoader::AddTemplateFromText(
                  "TargetDummyWithScore",
                  R"({"prefab": "TargetDummy", "components": [{"type": "AddScore", "m_iPoints": 100}]})", error),
              nullptr)
        << error;
    GunBase* gun = Gun("Gun_LaserSingle");
    ASSERT_NE(gun, nullptr);
    eng::GameObject* dummy = Instance("TargetDummyWithScore", eng::Vec3{0, 0.8f, 0});
    ASSERT_NE(dummy, nullptr);
    // The hit points equal the laser's damage, so one hit both kills the dummy and uses the bullet
    // up.
    dummy->GetComponent<TrackHitPoints>()->m_iDefaultHitPoints = 3;
    eng::Ref<eng::GameObject> dummyRef = dummy;
    Frame();
    const uint64_t scoreBefore = state->m_iScore;

    // Without the snap, a shot at 80 degrees would be about 0.14 to the side on reaching the
    // dummy's height of 0.8.
    gun->UpdateFireDirection(eng::Vec2::FromAngleDegrees(80));  // snaps straight up
    // Switching on fires at once, and switching off straight after cancels the rest of the run, so
    // exactly one bullet is under way.
    gun->SetCanFire(true, -1, true);
    gun->SetCanFire(false, -1, true);
    BulletMovement* laser = gun->BulletAt(0);
    for (int i = 0; i < 20 && dummyRef; ++i) Frame();

    EXPECT_FALSE(dummyRef);
    EXPECT_NE(world.Find("Effect_PixelShatter"), nullptr);
    EXPECT_EQ(laser->m_iDamageRemaining, 0);  // 3 damage against 3 hit points
    EXPECT_FALSE(laser->IsInFlight());
    EXPECT_EQ(state->m_iScore, scoreBefore + 100);  // 100 points times the multiplier of 1
}

}  // namespace
}  // namespace gunstest
