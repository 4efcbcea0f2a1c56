// The swarm: a cloud of blobs that stays together round its hive and moves smoothly (no
// step reverses or jerks the one before), follows the hive when it moves, pulses its spacing,
// and counts its blobs. Built from the shipped swarm templates.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/Random.h"
#include "Game/Transforms/SwarmController.h"
#include "Game/Transforms/SwarmMovement.h"
#include "HazardsTestWorld.h"

namespace hazardstest {
namespace {

class SwarmTest : public HazardsWorld {
protected:
    void SetUp() override {
        HazardsWorld::SetUp();
        eng::Random::Global().SetSeed(1234);
    }
    SwarmController* Swarm(eng::Vec2 at = {}) {
        eng::GameObject* o = Instance("Hazard_Swarm", eng::Vec3{at, 0});
        return o ? o->GetComponent<SwarmController>() : nullptr;
    }
    static std::vector<eng::Vec2> Positions(const SwarmController* hive) {
        std::vector<eng::Vec2> out;
        for (const auto& agent : hive->m_aSwarm)
            if (agent) out.push_back(agent->transform().Position().xy());
        return out;
    }
    static eng::Vec2 Centroid(const std::vector<eng::Vec2>& ps) {
        eng::Vec2 c{};
        for (eng::Vec2 p : ps) c += p;
        return ps.empty() ? c : c / static_cast<float>(ps.size());
    }
};

TEST_F(SwarmTest, EachRoomEntrySpawnsAFullSwarmRoundTheHive) {
    SwarmController* hive = Swarm({0.5f, -0.2f});
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(hive->GetBlobCount(), 0u);
    hive->OnRoomEnter();
    EXPECT_EQ(hive->GetBlobCount(), 9u);
    for (eng::Vec2 p : Positions(hive)) EXPECT_LE((p - eng::Vec2{0.5f, -0.2f}).Length(), 0.4f + 1e-4f);
}

TEST_F(SwarmTest, TheCloudStaysTogetherAndEveryBlobMovesSmoothly) {
    SwarmController* hive = Swarm();
    hive->OnRoomEnter();
    Frame(60);  // the spawn headings settle

    const size_t n = hive->m_aSwarm.size();
    std::vector<eng::Vec2> last = Positions(hive), lastStep(n);
    float fMaxDistance = 0.0f, fMaxJerk = 0.0f, fMaxStep = 0.0f, fMinTravel = 1e9f;
    std::vector<float> travelled(n, 0.0f);
    int reversals = 0;
    for (int frame = 0; frame < Frames(10.0f); ++frame) {
        Frame();
        const std::vector<eng::Vec2> now = Positions(hive);
        ASSERT_EQ(now.size(), n);
        for (size_t i = 0; i < n; ++i) {
            const eng::Vec2 step = now[i] - last[i];
            fMaxDistance = std::max(fMaxDistance, now[i].Length());
            fMaxStep = std::max(fMaxStep, step.Length());
            travelled[i] += step.Length();
            if (frame > 0) {
                fMaxJerk = std::max(fMaxJerk, (step - lastStep[i]).Length());
                // A turn on the spot below a tenth of a pixel is no visible movement.
                const bool bVisible = step.Length() > 0.001f && lastStep[i].Length() > 0.001f;
                if (bVisible && eng::Vec2::Dot(step, lastStep[i]) < 0.0f) ++reversals;
            }
            lastStep[i] = step;
        }
        last = now;
    }
    for (float d : travelled) fMinTravel = std::min(fMinTravel, d);
    // One cloud: nobody strays far from the hive, yet everybody keeps moving.
    EXPECT_LT(fMaxDistance, 0.5f);
    EXPECT_GT(fMinTravel, 1.0f);
    // Living, not jittering: a visible step never turns back on the one before, and it changes
    // by only a small part of the longest step.
    EXPECT_EQ(reversals, 0);
    EXPECT_LT(fMaxJerk, 0.25f * fMaxStep);
}

TEST_F(SwarmTest, TheCloudFollowsItsHiveWhenTheHiveMoves) {
    SwarmController* hive = Swarm();
    hive->OnRoomEnter();
    Frame(60);
    // The hive drifts right at 0.2 units a second for 5 s, as its pursuit would move it.
    for (int frame = 0; frame < Frames(5.0f); ++frame) {
        hive->transform().Translate(eng::Vec3{0.2f / 60.0f, 0.0f, 0.0f});
        Frame();
    }
    const eng::Vec2 vHive = hive->transform().Position().xy();
    EXPECT_NEAR(vHive.x, 1.0f, 1e-3f);
    EXPECT_LT((Centroid(Positions(hive)) - vHive).Length(), 0.35f);
    for (eng::Vec2 p : Positions(hive)) EXPECT_LT((p - vHive).Length(), 0.75f);
}

TEST_F(SwarmTest, SeparationIsStrongestCloseByAndFadesToNothingAtTheNeighbourRadius) {
    SwarmController* hive = Swarm();
    hive->m_fAgentDistance = 0.2f;
    hive->OnRoomEnter();
    SwarmMovement* a = hive->m_aSwarmMovers[0].Get();
    eng::GameObject* b = hive->m_aSwarm[1].Get();
    a->transform().SetPosition(eng::Vec3{0.0f, 0.0f, 0.0f});
    struct Case {
        float distance;
        float push;  // length of the push, pointing away from the other
    };
    for (const Case c :
         {Case{0.05f, 0.75f}, Case{0.1f, 0.5f}, Case{0.15f, 0.25f}, Case{0.2f, 0.0f}, Case{0.3f, 0.0f}}) {
        b->transform().SetPosition(eng::Vec3{c.distance, 0.0f, 0.0f});
        const eng::Vec3 push = a->GetSeparationVector(*b);
        EXPECT_NEAR(push.x, -c.push, 1e-5f) << c.distance;
        EXPECT_NEAR(push.y, 0.0f, 1e-6f);
    }
    b->transform().SetPosition(eng::Vec3{0.0f, 0.0f, 0.0f});
    EXPECT_EQ(a->GetSeparationVector(*b).Length(), 0.0f);  // on top of each other: no direction
}

TEST_F(SwarmTest, ThePulsesSwingSpacingAndSpeedRoundTheirSceneValues) {
    SwarmController* hive = Swarm();
    hive->m_fDistancePulseSize = 0.15f;
    hive->m_fDistancePulseSpeed = 5.0f;
    hive->m_fVelocityPulseSize = 0.2f;
    hive->m_fVelocityPulseSpeed = 8.0f;
    const float fDistance = hive->m_fDistancePulseOrigin, fVelocity = hive->m_fVelocityPulseOrigin;
    hive->OnRoomEnter();
    float dMin = 1e9f, dMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
    int dRises = 0, vRises = 0;
    float dLast = hive->m_fAgentDistance, vLast = hive->m_fAgentVelocity;
    for (int frame = 0; frame < Frames(10.0f); ++frame) {
        Frame();
        const float d = hive->m_fAgentDistance, v = hive->m_fAgentVelocity;
        dMin = std::min(dMin, d), dMax = std::max(dMax, d), vMin = std::min(vMin, v), vMax = std::max(vMax, v);
        if (dLast < fDistance && d >= fDistance) ++dRises;
        if (vLast < fVelocity && v >= fVelocity) ++vRises;
        dLast = d, vLast = v;
    }
    EXPECT_NEAR(dMin, fDistance - 0.15f, 2e-3f);
    EXPECT_NEAR(dMax, fDistance + 0.15f, 2e-3f);
    EXPECT_NEAR(vMin, fVelocity - 0.2f, 2e-3f);
    EXPECT_NEAR(vMax, fVelocity + 0.2f, 2e-3f);
    // 5 rad/s is about 0.8 swings a second, 8 rad/s about 1.27.
    EXPECT_GE(dRises, 7);
    EXPECT_LE(dRises, 8);
    EXPECT_GE(vRises, 12);
    EXPECT_LE(vRises, 13);

    hive->OnPlayerHasDied();  // the pulses stop where they are
    const float dFrozen = hive->m_fAgentDistance;
    Frame(30);
    EXPECT_FLOAT_EQ(hive->m_fAgentDistance, dFrozen);
    hive->OnPlayerRespawn();
    Frame(30);
    EXPECT_NE(hive->m_fAgentDistance, dFrozen);
}

TEST_F(SwarmTest, TheBlobCountFallsAsBlobsDieAndAReentryBringsAFreshSwarm) {
    SwarmController* hive = Swarm();
    hive->OnRoomEnter();
    for (int i = 0; i < 3; ++i) world.Destroy(hive->m_aSwarm[static_cast<size_t>(i)].Get());
    Frame();
    EXPECT_EQ(hive->GetBlobCount(), 6u);
    for (auto& agent : hive->m_aSwarm)
        if (agent) world.Destroy(agent.Get());
    Frame();
    EXPECT_EQ(hive->GetBlobCount(), 0u);
    EXPECT_EQ(hive->SlotCount(), 9u);  // the slots stay, empty

    hive->OnRoomEnter();
    const eng::Ref<eng::GameObject> first = hive->m_aSwarm[0];
    EXPECT_EQ(hive->GetBlobCount(), 9u);
    hive->OnRoomExit();
    Frame();
    EXPECT_EQ(hive->GetBlobCount(), 0u);
    EXPECT_FALSE(first);
    hive->OnRoomEnter();
    EXPECT_EQ(hive->GetBlobCount(), 9u);
    EXPECT_NE(hive->m_aSwarm[0].Get(), first);
}

TEST_F(SwarmTest, APausedGameHoldsTheCloudStill) {
    SwarmController* hive = Swarm();
    hive->OnRoomEnter();
    Frame(30);
    const std::vector<eng::Vec2> before = Positions(hive);
    TimerManager::SetGameTimeScale(0.0f);
    Frame(60);
    const std::vector<eng::Vec2> after = Positions(hive);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_LT((after[i] - before[i]).Length(), 1e-5f);
}

}  // namespace
}  // namespace hazardstest
