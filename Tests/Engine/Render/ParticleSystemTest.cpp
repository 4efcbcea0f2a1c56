/*
 * Drives particle systems by hand-fed time steps and compares particle counts, positions and
 * states with values worked out beforehand. The tests set a system up from JSON, fill it by rate,
 * by bursts or one particle at a time, then call Simulate, so no real clock is involved. One test
 * runs whole world frames instead, to tell scaled from unscaled time. The last test reads the JSON
 * settings alone and checks that a rejected text leaves them as they were.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Render/ParticleSystem.h"

namespace eng {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The settings are read before the component joins its object, so it never starts without
    // them. Ownership passes to the object, and the returned pointer is only borrowed. A failed
    // read is an EXPECT because ASSERT can't return from a function that has a result.
    ParticleSystem* Make(const std::string& settingsJson) {
        GameObject* o = world.CreateObject("fx");
        auto ps = std::make_unique<ParticleSystem>();
        std::string error;
        EXPECT_TRUE(ps->settings.ReadJson(settingsJson, &error)) << error;
        return static_cast<ParticleSystem*>(o->AddComponent(std::move(ps)));
    }
    static Particle At(Vec3 position, Vec3 velocity, float life = 1) {
        Particle p;
        p.position = position;
        p.velocity = velocity;
        p.lifetime = p.remaining = life;
        return p;
    }
    World world;
};

TEST_F(ParticleSystemTest, EmitAndBurstsRespectTheCap) {
    ParticleSystem* ps = Make(R"({"rate": 0, "maxParticles": 50, "playOnStart": false,
                                  "bursts": [{"time": 0, "count": 30}, {"time": 0.5, "count": 30}]})");
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->Clear();
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 30);
    // Time goes from 0.1 to 0.6 and passes the burst at 0.5: 30 + 30 would make 60, cut to 50.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 50) << "the second burst is capped";
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndNonLoopingEnds) {
    ParticleSystem* ps = Make(R"({"rate": 10, "duration": 1, "looping": false, "lifetime": 5, "playOnStart": false})");
    ps->Play();
    // Each step is owed 10 / 60 of a particle, so the fraction must carry over from step to step
    // to reach 5.
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60);  // half a second
    EXPECT_EQ(ps->ParticleCount(), 5);
    // 1.5 s have now passed, but emission ended at the duration of 1 s, which makes 10. With a
    // life of 5 s they all remain, so the system is alive without emitting.
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesSetOneByOne) {
    ParticleSystem* ps = Make(R"({"rate": 0, "playOnStart": false})");
    std::vector<Particle> burst;
    for (int i = 0; i < 4; ++i) burst.push_back(At({i * 0.01f, 0, 0}, {1, 0, 0}));
    burst.push_back(At({}, {}, 0));  // no time left: dropped
    ps->SetParticles(burst);
    ASSERT_EQ(ps->ParticleCount(), 4);

    // GetParticle gives a copy: the edits below reach the system only through SetParticle.
    Particle p = ps->GetParticle(2);
    p.color = Color(1, 0, 0, 1);
    p.velocity = {0, 2, 0};
    ps->SetParticle(2, p);
    ps->SetParticle(99, p);  // out of range: ignored
    EXPECT_EQ(ps->GetParticle(2).color, Color(1, 0, 0, 1));

    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->GetParticle(0).position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ps->GetParticle(2).position.y, 1.0f, 1e-5f);
    EXPECT_NEAR(ps->GetParticle(2).remaining, 0.5f, 1e-5f);

    std::vector<Particle> copy;
    EXPECT_EQ(ps->GetParticles(copy), 4);
    ps->SetParticles(copy);  // replacing with the same list changes nothing
    EXPECT_EQ(ps->ParticleCount(), 4);

    // 0.5 + 0.6 s is more than the life of 1 s that At gives by default.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->ParticleCount(), 0) << "lifetime over";
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesAndPauseFreezes) {
    struct Case {
        float speed;
        float expectedX;
    };
    for (const Case c : {Case{1, 0.5f}, Case{0.5f, 0.25f}, Case{0, 0}, Case{2, 1.0f}}) {
        ParticleSystem* ps = Make(R"({"rate": 0, "playOnStart": false})");
        // The system is never played here: Simulate must move living particles all the same. A
        // life of 10 outlasts the step at every speed tried.
        ps->Emit(At({}, {1, 0, 0}, 10));
        ps->simulationSpeed = c.speed;
        ps->Simulate(0.5f);
        EXPECT_NEAR(ps->GetParticle(0).position.x, c.expectedX, 1e-5f) << "speed " << c.speed;
    }
    ParticleSystem* ps = Make(R"({"rate": 0, "playOnStart": false})");
    ps->Emit(At({}, {1, 0, 0}, 10));
    ps->Play();
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_FALSE(ps->IsPlaying());
    // While paused, even a direct Simulate call must leave the particle exactly where it was.
    ps->Simulate(1);
    EXPECT_EQ(ps->GetParticle(0).position.x, 0);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    ps->Simulate(1);
    EXPECT_NEAR(ps->GetParticle(0).position.x, 1, 1e-5f);
}

TEST_F(ParticleSystemTest, FrameStepUsesScaledTimeUnlessToldOtherwise) {
    ParticleSystem* scaled = Make(R"({"rate": 0})");
    ParticleSystem* unscaled = Make(R"({"rate": 0})");
    unscaled->useUnscaledTime = true;
    scaled->Emit(At({}, {1, 0, 0}, 10));
    unscaled->Emit(At({}, {1, 0, 0}, 10));
    world.time().timeScale = 0;  // the game clock stands still
    // Thirty frames make half a second of real time, so at speed 1 the unscaled particle moves
    // 0.5.
    for (int i = 0; i < 30; ++i) world.RunFrame(1.0f / 60, false);
    EXPECT_EQ(scaled->GetParticle(0).position.x, 0);
    EXPECT_NEAR(unscaled->GetParticle(0).position.x, 0.5f, 1e-3f);
    EXPECT_TRUE(scaled->IsPlaying()) << "playOnStart";
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOut) {
    ParticleSystem* ps = Make(R"({"rate": 100, "lifetime": 0.5, "playOnStart": false})");
    ps->Play();
    ps->Simulate(0.1f);
    int alive = ps->ParticleCount();
    EXPECT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    // The particles are at most 0.2 s old, well within their life of 0.5 s, so an equal count
    // means that none was added.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), alive);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    ps->Simulate(0.1f);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityAndWorldSpace) {
    ParticleSystem* ps = Make(R"({"rate": 0, "playOnStart": false, "gravity": [0, -2], "space": "world",
                                  "speed": 0, "lifetime": 10})");
    ps->gameObject()->transform().SetPosition(Vec3{1, 2, 0});
    ps->Emit(1);
    EXPECT_NEAR(ps->GetParticle(0).position.x, 1, 1e-5f);
    EXPECT_NEAR(ps->GetParticle(0).position.y, 2, 1e-5f);
    ps->gameObject()->transform().SetPosition(Vec3{5, 5, 0});  // world particles stay behind
    // One step of 1 s. The expected fall from 2 to 0 means that gravity first makes the velocity
    // -2 and the position then moves by it; the exact formula, half of g t squared, would end at
    // 1. Splitting the step would therefore change this value.
    ps->Simulate(1);
    EXPECT_NEAR(ps->GetParticle(0).position.y, 0, 1e-4f);
    EXPECT_NEAR(ps->ToWorld(ps->GetParticle(0).position).x, 1, 1e-5f);
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLife) {
    ParticleSystem* ps = Make(R"({"colorOverLife": [[0, "#ffffffff"], [1, "#ffffff00"]],
                                  "sizeOverLife": [[0, 1], [1, 0]]})");
    Particle p = At({}, {}, 2);
    // Age is 1 - 1 / 2 = 0.5, so alpha lies midway between ff and 00 and the size is 0.02 * 0.5.
    p.remaining = 1;  // halfway
    p.size = 0.02f;
    EXPECT_NEAR(ps->DrawColor(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->DrawSize(p), 0.01f, 1e-5f);
}

TEST(ParticleEmitterSettingsTest, BadValuesNameTheKeyAndChangeNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"rate": -1})", "\"rate\""},
        {R"({"lifetime": [2, 1]})", "\"lifetime\""},
        {R"({"shape": "star"})", "\"shape\""},
        {R"({"color": "red"})", "\"color\""},
        {R"({"bursts": [{"time": 0}]})", "\"bursts\""},
        {R"({"colorOverLife": [[0.5, "#fff"], [0.2, "#000"]]})", "\"colorOverLife\""},
        {R"({"maxParticles": 0})", "\"maxParticles\""},
        {R"({"speeed": 1})", "unknown key \"speeed\""},
        {R"({"rate": 5,)", "not valid JSON"},
        {R"([1, 2])", "expected an object"},
    };
    for (const auto& [json, fragment] : cases) {
        ParticleEmitterSettings s;
        // A marker: a failed read must leave it at 7, even where the broken text gives a rate of 5
        // before the error.
        s.rateOverTime = 7;
        std::string error;
        EXPECT_FALSE(s.ReadJson(json, &error)) << json;
        EXPECT_NE(error.find(fragment), std::string::npos) << json << " -> " << error;
        EXPECT_EQ(s.rateOverTime, 7) << json;
    }
    ParticleEmitterSettings s;
    std::string error;
    ASSERT_TRUE(s.ReadJson(R"({"rate": 5, "lifetime": [0.5, 1], "color": [1, 0, 0], "blend": "additive"})", &error))
        << error;
    EXPECT_EQ(s.rateOverTime, 5);
    EXPECT_EQ(s.lifetimeMin, 0.5f);
    // A single colour fills color2 as well, and three numbers leave alpha at 1.
    EXPECT_EQ(s.color2, Color(1, 0, 0, 1));
    EXPECT_EQ(s.blend, BlendMode::Additive);
}

}  // namespace
}  // namespace eng
