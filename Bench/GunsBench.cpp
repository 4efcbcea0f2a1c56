// All six player guns firing continuously from the middle of a room, their aim turning through
// the eight directions, with around 300 bullets in flight (slowed so that they stay in the room
// longer). Reports the time of one frame with one fixed step, the bullets in flight, and the
// heap allocations per step after warm-up (the target is 0: steady firing allocates nothing).
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <tuple>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Data/Template.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/QueryCollider.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Bullets/BulletMovement.h"
#include "Game/Guns/GunBase.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameInstance.h"
#include "Global/Util/ParticleSystems/ParticleHelpers.h"
#include "Player/PlayerGun.h"
#include "Player/PlayerGun_DoubleShot.h"
#include "Player/PlayerGun_TripleShot.h"
#include "Player/PlayerGun_TripleShot_Spread.h"
#include "Player/PlayerState.h"
#include "Support/AllocCounter.h"

namespace {

// The game library is linked as a plain archive here: name every class the templates use so
// that its registration is linked in.
[[maybe_unused]] const auto kLinkedComponents =
    std::make_tuple(&PlayerGun::Describe, &PlayerGun_DoubleShot::Describe, &PlayerGun_TripleShot::Describe,
                    &PlayerGun_TripleShot_Spread::Describe, &BulletMovement::Describe, &eng::QueryCollider::Describe,
                    &eng::SpriteRenderer::Describe, &eng::ParticleSystem::Describe, &KillAfterSeconds::Describe,
                    &StopSystemOnMessage::Describe);

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::array<const char*, 6> kGuns = {"Gun_ShotSingle",  "Gun_ShotDouble",  "Gun_ShotTriple",
                                              "Gun_LaserSingle", "Gun_LaserDouble", "Gun_LaserTriple"};
// Slow bullets and deep pools: the room holds about 300 of them and no ring overruns.
constexpr float kBulletSpeed = 0.9f;
constexpr uint32_t kPoolSize = 160;

struct GunRange {
    eng::World world;
    eng::PhysicsSystem physics{&world};
    std::array<GunBase*, kGuns.size()> guns{};
    PlayerState* state = nullptr;
    uint64_t step = 0;

    GunRange() {
        eng::Log::SetMinimumLevel(eng::LogLevel::Warning);
        GAssert::SetReportFailures(false);
        TimerManager::ClearAll();
        TimerManager::SetDefaults(1.0f, 1.0f);
        Messenger::ClearAll();
        eng::GameObject* root = world.CreateObject("GameInstance");
        auto* gi = root->AddComponent<GameInstance>();
        gi->SetEnabled(false);
        eng::GameObject* player = world.CreateObject("Player");
        player->tag = "Player";
        state = player->AddComponent<PlayerState>();
        state->SetDefaults();
        state->UnlockPlayer();
        gi->m_gcPlayerState = state;
        for (size_t i = 0; i < kGuns.size(); ++i) {
            eng::Prefab prefab = eng::Prefab::Load(kGuns[i]);
            eng::GameObject* o = prefab ? eng::Instantiate(prefab, eng::Vec3{}, {}, player) : nullptr;
            guns[i] = o ? o->GetComponent<GunBase>() : nullptr;
            if (!guns[i]) continue;
            guns[i]->OnDeInit();
            guns[i]->m_iBulletPoolSize = kPoolSize;
            guns[i]->m_fBulletSpeed = kBulletSpeed;
            guns[i]->OnInit();
        }
    }
    ~GunRange() {
        TimerManager::ClearAll();
        Messenger::ClearAll();
    }
    bool Ready() const {
        for (GunBase* g : guns)
            if (!g) return false;
        return true;
    }

    /// One frame with one fixed step, as the player state drives the equipped gun: aim, then
    /// keep the trigger held.
    void Step() {
        const eng::Vec2 aim = eng::Vec2::FromAngleDegrees(static_cast<float>((step / 20) % 8) * 45.0f);
        for (size_t i = 0; i < guns.size(); ++i) {
            guns[i]->UpdateFireDirection(aim.Rotated(static_cast<float>(i) * 60.0f));
            guns[i]->SetCanFire(true, -1.0f, true);
        }
        state->m_iScoreMultiplier = 99;  // keep the wear going all run long
        TimerManager::Update(kFrame);
        world.RunFrame(kFrame, false);
        ++step;
    }
    int InFlight() const {
        int n = 0;
        for (GunBase* g : guns) n += g->BulletsInFlight();
        return n;
    }
};

void BM_SixGunsFiring(benchmark::State& st) {
    GunRange range;
    if (!range.Ready()) {
        st.SkipWithError("gun templates missing (build game_assets first)");
        return;
    }
    for (int i = 0; i < 600; ++i) range.Step();  // ten seconds: pools full, every path taken
    eng::LogCapture log;
    AllocCounter::Reset();
    uint64_t steps = 0;
    int64_t inFlight = 0;
    for (auto _ : st) {
        range.Step();
        ++steps;
        st.PauseTiming();
        inFlight += range.InFlight();
        st.ResumeTiming();
    }
    const uint64_t allocs = AllocCounter::Count();
    st.counters["allocs/step"] = steps ? double(allocs) / double(steps) : 0.0;
    st.counters["bullets"] = steps ? double(inFlight) / double(steps) : 0.0;
    st.counters["overruns"] = log.Count("Bullet Pool overrun!");
}
BENCHMARK(BM_SixGunsFiring)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
