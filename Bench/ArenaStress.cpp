// Game B at its busiest, headless: the real arena "Lvl_Brakkus" with the engine's systems as
// the app sets them up, one wave of 150 enemies of the arena's own kinds (Grunt, Drifter,
// Seeker, Bouncer, BabyEnforcer, CircularGun) and 400 or more bullets in flight. The ship
// circles the arena through the "Move" action and fires its equipped gun through "Fire".
//
// What departs from play, and why:
// - 150 enemies fill the arena, so a bullet that can hit them lives a fraction of a second and
//   no real rate of fire keeps 400 in the air. The ship's other five guns therefore fire too,
//   slowed and with deeper pools, on a physics layer that collides with nothing: their
//   bullets are launched, swept through the physics queries, moved, bounds-checked and drawn
//   like any other, but leave only through the room's edge. The equipped gun, the enemies'
//   guns and the circular guns' answers to hits are as shipped.
// - The ship's collider is off (an enemy that rams the ship dies, which would thin the wave)
//   and the enemies' hit points are topped up between frames; every hit still takes the
//   whole path (damage, hit sound, bullet impact effect).
//
// Every frame is drawn with the software renderer. Printed: median and 99th percentile of the
// whole frame and of its parts (component hooks, the physics step, the engine systems,
// drawing), logic + physics as a multiple of its floor (the same bodies and bullets as bare
// Box2D queries, stepped beside every measured frame; see Support/Floors.h), heap allocations
// per frame after warm-up (target 0), peak memory, what dominates, and, when frames allocate,
// the call stacks that do.
//
// --enemies and --bullets scale the wave (each kind in the same share) and the background
// guns' rate of fire and pools, for the same frame at a larger size.
//
//   ArenaStress [--warmup FRAMES] [--frames FRAMES] [--trace FRAMES] [--stacks N] [--screenshot FILE.png]
//               [--enemies N] [--bullets N]
#include <SDL.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/App/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/QueryCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Render/Renderer.h"
#include "Game/Guns/GunBase.h"
#include "Game/RoomControllers/BrakkusWaveInfo.h"
#include "Game/RoomControllers/rc_BrakkusController.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GameGlobals.h"
#include "Global/GameEngineDef.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Global/GameMode_Brakkus.h"
#include "Global/GameStates/GameStateManager.h"
#include "Player/PlayerActions.h"
#include "Player/PlayerGun.h"
#include "Player/PlayerState.h"
#include "Support/AllocCounter.h"
#include "Support/Floors.h"
#include "Tests/Support/HeadlessGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The stress wave: the arena's non-spawning kinds, 150 in all (scaled by --enemies).
struct WaveEntry {
    const char* prefab;
    int count;
};
constexpr WaveEntry kStressWave[] = {{"Enemy_Grunt", 30},        {"Enemy_Drifter", 30},
                                     {"Enemy_Seeker", 20},       {"Enemy_Bouncer", 30},
                                     {"Enemy_BabyEnforcer", 25}, {"Enemy_CircularGun_Brakkus", 15}};
constexpr int kDefaultEnemies = 150;
constexpr int kDefaultBullets = 400;
// The ship's five background guns: slowed, with pools deep enough that no ring overruns at
// this speed, on a layer that collides with nothing.
constexpr float kBackgroundBulletSpeed = 0.5f;
constexpr uint32_t kBackgroundPoolSize = 400;
constexpr int kBackgroundLayer = 30;
constexpr int kLayerCount = 32;

struct Options {
    int warmup = 600;   // ten seconds: pools full, every path taken once
    int frames = 1800;  // thirty seconds measured
    int trace = 300;    // frames traced for allocating stacks (after the measurement)
    int stacks = 16;    // sources and stacks listed
    std::string screenshot;
    int enemies = kDefaultEnemies;  // the wave held
    int bullets = kDefaultBullets;  // the least in flight the load aims at
};

// ---- where a frame's time goes ---------------------------------------------------------------

using Clock = std::chrono::steady_clock;

/// The parts of one frame, in microseconds.
struct FrameCost {
    double systemsBegin = 0;  // input latch, UI pointer pass
    double fixedHooks = 0;    // scene requests, start pass, components' OnFixedStep
    double physics = 0;       // the PhysicsSystem's fixed step (Box2D, queries, contact dispatch)
    double frameHooks = 0;    // OnFrame, delayed calls, routines, OnLateFrame, destroy flush
    double systemsEnd = 0;    // physics and audio end-of-frame work
    double render = 0;        // UI and Renderer OnRender (software renderer, whole picture)
    double total = 0;
    double Logic() const { return fixedHooks + frameHooks; }
    double Systems() const { return systemsBegin + systemsEnd; }
};

/// Stamps the frame's phases from inside the world's own loop: marker systems sit before and
/// after the PhysicsSystem's fixed step (order 0) and at the edges of the other system calls.
class PhaseClock {
public:
    void BeginFrame() {
        m_cost = {};
        m_start = m_mark = Clock::now();
    }
    void Into(double FrameCost::*part) {
        const auto now = Clock::now();
        m_cost.*part += std::chrono::duration<double, std::micro>(now - m_mark).count();
        m_mark = now;
    }
    void Skip() { m_mark = Clock::now(); }
    FrameCost EndFrame() {
        Into(&FrameCost::render);
        m_cost.total = std::chrono::duration<double, std::micro>(m_mark - m_start).count();
        return m_cost;
    }

private:
    FrameCost m_cost;
    Clock::time_point m_start, m_mark;
};

class PhaseMarker : public eng::EngineSystem {
public:
    enum class Kind { First, Last, BeforePhysics, AfterPhysics };
    PhaseMarker(PhaseClock& clock, Kind kind) : m_clock(clock), m_kind(kind) {}
    int Order() const override {
        switch (m_kind) {
            case Kind::First: return -1000000;
            case Kind::Last: return 1000000;
            case Kind::BeforePhysics: return -1;
            case Kind::AfterPhysics: return 1;
        }
        return 0;
    }
    void OnFrameBegin() override {
        if (m_kind == Kind::First) m_clock.Skip();
        if (m_kind == Kind::Last) m_clock.Into(&FrameCost::systemsBegin);
    }
    void OnFixedStep(float) override {
        if (m_kind == Kind::BeforePhysics) m_clock.Into(&FrameCost::fixedHooks);
        if (m_kind == Kind::AfterPhysics) m_clock.Into(&FrameCost::physics);
    }
    void OnFrameEnd() override {
        if (m_kind == Kind::First) m_clock.Into(&FrameCost::frameHooks);
    }
    void OnRender() override {
        if (m_kind == Kind::First) m_clock.Into(&FrameCost::systemsEnd);
    }

private:
    PhaseClock& m_clock;
    Kind m_kind;
};

// ---- the game, headless, as the app and the scenario tests set it up -------------------------

class Arena {
public:
    ~Arena() {
        world = nullptr;
        systems.reset();  // the world first, then the systems
        GameGlobals::UseStore(nullptr);
        prefs.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_prefsFolder, ignored);
    }

    bool Open(std::string& error) {
        m_prefsFolder = std::filesystem::temp_directory_path() / ("arena-stress-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_prefsFolder);
        prefs = std::make_unique<eng::PrefsStore>();
        if (!prefs->Open(m_prefsFolder))
            return Fail(error, "cannot open a preferences folder in " + m_prefsFolder.string());
        GameGlobals::UseStore(prefs.get());
        headless::ResetGameStatics();

        systems = eng::Engine::Create(HeadlessGameEngineDef(), error);
        if (!systems) return false;
        world = &systems->world();
        for (auto kind : {PhaseMarker::Kind::First, PhaseMarker::Kind::Last, PhaseMarker::Kind::BeforePhysics,
                          PhaseMarker::Kind::AfterPhysics}) {
            m_markers.push_back(std::make_unique<PhaseMarker>(clock, kind));
            world->AddSystem(m_markers.back().get());
        }

        if (!GameStateManager::RequestDevelopmentStart("Lvl_Brakkus", true, error)) return false;
        if (!world->LoadSceneNow("Root"))
            return Fail(error, "the root scene did not load: " + world->FatalReason() +
                                   " (a component type unknown here means the game library was not linked whole)");
        if (!RunUntil(
                [] {
                    GameStateManager* m = GameStateManager::Current();
                    return m && m->GetActiveState() == EGameStates::_BRAKKUS_GAME_IN && !m->m_bWaitingForLoad;
                },
                5.0f))
            return Fail(error, "the arena never reached its in-game state" + Fatal());
        controller = GameMode_Brakkus::GetController();
        ship = GameInstance::Object() ? GameInstance::Object()->GetPlayerObject() : nullptr;
        if (!controller || !ship) return Fail(error, "the arena has no wave controller or no ship");
        return true;
    }

    /// Replaces the wave list by the stress wave of `enemies` and plays it; the background guns
    /// fire faster, from deeper pools, in proportion to `bullets`.
    bool StartStressWave(int enemies, int bullets, std::string& error) {
        auto* state = ship->GetComponent<PlayerState>();
        if (!state) return Fail(error, "the ship has no PlayerState");
        state->m_bIsGod = true;
        for (const auto& c : ship->Components())
            if (auto* col = dynamic_cast<eng::Collider*>(c.get())) col->SetEnabled(false);

        if (!RunUntil([&] { return controller->m_bIsPlaying; }, 5.0f))
            return Fail(error, "the first wave never went live");
        // Each kind comes with its own warning and spawn-in effects, as the scene's waves set them.
        std::map<std::string, SBrakkusEnemyComponent> kinds;
        for (const auto& w : controller->m_aWavesInfo)
            if (BrakkusWaveInfo* info = w.Get())
                for (const auto& e : info->m_aEnemies) kinds.emplace(e._Enemy._goEnemyPrefab.Name(), e);
        controller->m_aWavesInfo.resize(1);
        BrakkusWaveInfo* wave = controller->m_aWavesInfo[0].Get();
        wave->m_aEnemies.clear();
        int placed = 0, shareSoFar = 0;
        for (const WaveEntry& entry : kStressWave) {
            auto it = kinds.find(entry.prefab);
            if (it == kinds.end()) return Fail(error, std::string("no wave of the arena uses ") + entry.prefab);
            SBrakkusEnemyComponent e = it->second;
            // Running totals, so the kinds add up to exactly `enemies`.
            shareSoFar += entry.count;
            const int upTo = (shareSoFar * enemies + kDefaultEnemies / 2) / kDefaultEnemies;
            e._iSpawnCount = upTo - placed;
            placed = upTo;
            wave->m_aEnemies.push_back(e);
        }
        wave->m_iNumberOfPowerups = 0;
        // Clear the live wave: the cycle covers the arena and plays the stress wave next.
        for (GameObject* go : WaveEnemies()) world->Destroy(go);
        if (!RunUntil([&] { return !controller->m_bIsPlaying; }, 2.0f))
            return Fail(error, "the first wave never cleared");
        if (!RunUntil([&] { return controller->m_bIsPlaying; }, 5.0f))
            return Fail(error, "the stress wave never went live");

        guns.clear();
        ship->GetComponentsInChildren<GunBase>(guns, true);
        std::erase_if(guns, [](GunBase* g) { return dynamic_cast<PlayerGun*>(g) == nullptr; });
        if (guns.size() != 6) return Fail(error, "the ship carries " + std::to_string(guns.size()) + " guns, not 6");
        equipped = state->GetEquippedWeapon();
        if (!equipped) return Fail(error, "the ship has no equipped gun");
        for (int layer = 0; layer < kLayerCount; ++layer)
            systems->physics.SetLayerCollision(kBackgroundLayer, layer, false);
        // More bullets in the air: a faster rate of fire, and past one shot a frame (a gun's
        // timer fires at most once a frame) slower bullets, which stay up longer.
        const float more = std::max(1.0f, static_cast<float>(bullets) / static_cast<float>(kDefaultBullets));
        for (GunBase* g : guns) {
            if (g == equipped) continue;
            g->OnDeInit();
            const float pause = std::max(g->m_fFiringPauseSeconds / more, kFrame);
            const float fasterFire = g->m_fFiringPauseSeconds / pause;
            g->m_iBulletPoolSize = static_cast<uint32_t>(std::ceil(static_cast<float>(kBackgroundPoolSize) * more));
            g->m_fFiringPauseSeconds = pause;
            g->m_fBulletSpeed = kBackgroundBulletSpeed * fasterFire / more;
            g->OnInit();
            for (const auto& bullet : g->m_aBulletPool)
                if (GameObject* b = bullet.Get()) b->layer = kBackgroundLayer;
        }
        return true;
    }

    using GameObject = eng::GameObject;
    std::vector<GameObject*> WaveEnemies() const {
        std::vector<GameObject*> out;
        for (const auto& r : controller->m_aBrakRoomObjects)
            if (GameObject* go = r.Get(); go && !go->IsDestroying()) out.push_back(go);
        return out;
    }

    /// Between frames (not measured): steer, keep every gun firing, keep the wave whole.
    void PrepareFrame() {
        const float t = static_cast<float>(m_frame) * kFrame;
        // A slow circle about the arena's origin, so the hunters string out behind the ship.
        const eng::Vec2 origin = GameMode_Brakkus::GetRoomOrigin();
        const eng::Vec2 at = ship->transform().Position().xy();
        const eng::Vec2 goal = origin + eng::Vec2{std::cos(t * 0.6f) * 0.9f, std::sin(t * 0.6f) * 0.5f};
        const eng::Vec2 toGoal = goal - at;
        const float len = toGoal.Length();
        systems->input.SetScriptedVector(PlayerActions::s_sMove,
                                         len > 0.05f ? toGoal / std::max(len, 0.2f) : eng::Vec2{});
        const eng::Vec2 aim = eng::Vec2::FromAngleDegrees(static_cast<float>((m_frame / 20) % 8) * 45.0f);
        systems->input.SetScriptedVector(PlayerActions::s_sFire, aim);
        for (size_t i = 0; i < guns.size(); ++i) {
            if (guns[i] == equipped) continue;  // the player state drives it from "Fire"
            guns[i]->UpdateFireDirection(aim.Rotated(static_cast<float>(i) * 60.0f));
            guns[i]->SetCanFire(true, -1.0f, true);
        }
        if (auto* state = ship->GetComponent<PlayerState>()) state->m_iScoreMultiplier = 99;
        m_enemies.clear();
        for (const auto& r : controller->m_aBrakRoomObjects)
            if (GameObject* go = r.Get(); go && !go->IsDestroying()) {
                m_enemies.push_back(go);
                if (auto* hp = go->GetComponent<TrackHitPoints>()) hp->m_iHitPointsRemaining = 99;
            }
    }

    void Frame() {
        world->RunFrame(kFrame, true);
        ++m_frame;
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frame();
            if (!world->FatalReason().empty()) return false;
            if (done()) return true;
        }
        return false;
    }

    int LiveEnemies() const { return static_cast<int>(m_enemies.size()); }

    /// The wave as the query floor takes it: every enemy's body and every bullet in flight,
    /// where the last frame left them.
    void GatherFloor(std::vector<floors::FloorBody>& bodies, std::vector<floors::FloorBody>& bullets) {
        bodies.clear();
        bullets.clear();
        for (GameObject* e : m_enemies) {
            auto* rb = e->GetComponent<eng::Rigidbody>();
            if (!rb) continue;
            const eng::Vec3 scale = e->transform().LossyScale();
            float radius = 0.05f;
            if (auto* circle = e->GetComponentInChildren<eng::CircleCollider>())
                radius = circle->radius * std::fabs(scale.x);
            else if (auto* box = e->GetComponentInChildren<eng::BoxCollider>())
                radius = 0.5f * std::max(box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y));
            bodies.push_back({rb->Position(), rb->Velocity(), radius});
        }
        auto addBullets = [&](const GunBase& g) {
            for (const auto& ref : g.m_aBulletPool) {
                GameObject* b = ref.Get();
                if (!b || !b->ActiveInHierarchy()) continue;
                auto* q = b->GetComponent<eng::QueryCollider>();
                if (!q || !q->IsActiveAndEnabled()) continue;
                const eng::Vec2 at = b->transform().Position().xy();
                auto [last, fresh] = m_lastBulletAt.try_emplace(b, at);
                const eng::Vec2 velocity = fresh ? eng::Vec2{} : (at - last->second) / kFrame;
                last->second = at;
                const float radius =
                    q->shape == eng::ShapeType::Circle ? q->radius : 0.5f * std::max(q->size.x, q->size.y);
                bullets.push_back({at, velocity, radius});
            }
        };
        for (GunBase* g : guns) addBullets(*g);
        for (GameObject* e : m_enemies) {
            m_scratchGuns.clear();
            e->GetComponentsInChildren<GunBase>(m_scratchGuns, true);
            for (GunBase* g : m_scratchGuns) addBullets(*g);
        }
    }
    /// Bullets in flight: the equipped gun's, the background guns', every enemy gun's.
    void CountBullets(int& aimed, int& background, int& theirs) const {
        aimed = background = theirs = 0;
        for (GunBase* g : guns) (g == equipped ? aimed : background) += g->BulletsInFlight();
        for (GameObject* e : m_enemies) {
            m_scratchGuns.clear();
            e->GetComponentsInChildren<GunBase>(m_scratchGuns, true);
            for (GunBase* g : m_scratchGuns) theirs += g->BulletsInFlight();
        }
    }

    std::string Fatal() const { return world->FatalReason().empty() ? "" : ": " + world->FatalReason(); }
    static bool Fail(std::string& error, const std::string& why) {
        error = why;
        return false;
    }

    PhaseClock clock;
    std::unique_ptr<eng::PrefsStore> prefs;
    std::unique_ptr<eng::Engine> systems;
    eng::World* world = nullptr;  // the engine's
    rc_BrakkusController* controller = nullptr;
    GameObject* ship = nullptr;
    std::vector<GunBase*> guns;
    GunBase* equipped = nullptr;

private:
    std::filesystem::path m_prefsFolder;
    std::vector<std::unique_ptr<PhaseMarker>> m_markers;
    std::vector<GameObject*> m_enemies;
    mutable std::vector<GunBase*> m_scratchGuns;
    std::unordered_map<const GameObject*, eng::Vec2> m_lastBulletAt;  // pooled bullets: no new keys after warm-up
    uint64_t m_frame = 0;
};

// ---- figures ---------------------------------------------------------------------------------

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value with at least p of the samples at or below it.
    const double rank = std::ceil(p * static_cast<double>(v.size()));
    return v[static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(v.size()))) - 1];
}

long PeakMemoryKiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof(line), f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kib;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--warmup" && hasValue) o.warmup = std::atoi(argv[++i]);
        else if (a == "--frames" && hasValue) o.frames = std::atoi(argv[++i]);
        else if (a == "--trace" && hasValue) o.trace = std::atoi(argv[++i]);
        else if (a == "--stacks" && hasValue) o.stacks = std::atoi(argv[++i]);
        else if (a == "--screenshot" && hasValue) o.screenshot = argv[++i];
        else if (a == "--enemies" && hasValue) o.enemies = std::atoi(argv[++i]);
        else if (a == "--bullets" && hasValue) o.bullets = std::atoi(argv[++i]);
        else {
            std::fprintf(
                stderr,
                "usage: %s [--warmup FRAMES] [--frames FRAMES] [--trace FRAMES] [--stacks N] [--screenshot FILE.png]"
                " [--enemies N] [--bullets N]\n",
                argv[0]);
            return false;
        }
    }
    if (o.frames < 1 || o.warmup < 0 || o.trace < 0) {
        std::fprintf(stderr, "frame counts must be positive\n");
        return false;
    }
    if (o.enemies < 1 || o.bullets < 1) {
        std::fprintf(stderr, "--enemies and --bullets must be at least 1\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::SetMinimumLevel(eng::LogLevel::Warning);

    Arena arena;
    std::string error;
    if (!arena.Open(error) || !arena.StartStressWave(options.enemies, options.bullets, error)) {
        std::fprintf(stderr, "ArenaStress: %s\n", error.c_str());
        return 1;
    }

    for (int i = 0; i < options.warmup; ++i) {
        arena.PrepareFrame();
        arena.Frame();
    }

    eng::LogCapture log;  // pool overruns and other warnings of the measured stretch
    std::vector<FrameCost> costs;
    costs.reserve(static_cast<size_t>(options.frames));
    // The floor steps beside every measured frame, on the wave as that frame left it.
    floors::QueryFloor queryFloor;
    std::vector<floors::FloorBody> floorBodies, floorBullets;
    std::vector<double> floorCosts;
    floorCosts.reserve(static_cast<size_t>(options.frames));
    uint64_t allocations = 0, allocatedBytes = 0, framesThatAllocate = 0;
    int fewestEnemies = 1 << 30, fewestBullets = 1 << 30;
    double aimedSum = 0, backgroundSum = 0, theirsSum = 0;
    for (int i = 0; i < options.frames; ++i) {
        arena.PrepareFrame();
        const uint64_t before = AllocCounter::Count(), beforeBytes = AllocCounter::Bytes();
        arena.clock.BeginFrame();
        arena.Frame();
        costs.push_back(arena.clock.EndFrame());
        const uint64_t n = AllocCounter::Count() - before;
        allocations += n;
        allocatedBytes += AllocCounter::Bytes() - beforeBytes;
        framesThatAllocate += n ? 1 : 0;
        arena.GatherFloor(floorBodies, floorBullets);
        floorCosts.push_back(queryFloor.Step(floorBodies, floorBullets));
        int aimed = 0, background = 0, theirs = 0;
        arena.CountBullets(aimed, background, theirs);
        aimedSum += aimed;
        backgroundSum += background;
        theirsSum += theirs;
        fewestEnemies = std::min(fewestEnemies, arena.LiveEnemies());
        fewestBullets = std::min(fewestBullets, aimed + background + theirs);
    }
    if (!arena.world->FatalReason().empty()) {
        std::fprintf(stderr, "ArenaStress: the run stopped%s\n", arena.Fatal().c_str());
        return 1;
    }

    const double frames = static_cast<double>(options.frames);
    struct Row {
        const char* name;
        double (*pick)(const FrameCost&);
        bool againstFloor;  // printed as a multiple of the query floor too
    };
    const Row rows[] = {
        {"whole frame", [](const FrameCost& c) { return c.total; }, false},
        {"logic (component hooks)", [](const FrameCost& c) { return c.Logic(); }, false},
        {"  fixed-step hooks", [](const FrameCost& c) { return c.fixedHooks; }, false},
        {"  frame and late hooks", [](const FrameCost& c) { return c.frameHooks; }, false},
        {"physics (fixed step)", [](const FrameCost& c) { return c.physics; }, false},
        {"logic + physics", [](const FrameCost& c) { return c.Logic() + c.physics; }, true},
        {"drawing (software renderer)", [](const FrameCost& c) { return c.render; }, false},
        {"other engine systems", [](const FrameCost& c) { return c.Systems(); }, false},
    };
    std::printf("ArenaStress: Lvl_Brakkus, one wave held at %d+ enemies, %d frames after %d of warm-up\n",
                options.enemies, options.frames, options.warmup);
    std::printf("  enemies alive: at least %d\n", fewestEnemies);
    std::printf(
        "  bullets in flight: at least %d, %.0f on average (equipped gun %.0f, background guns %.0f, enemy guns "
        "%.0f)\n",
        fewestBullets, (aimedSum + backgroundSum + theirsSum) / frames, aimedSum / frames, backgroundSum / frames,
        theirsSum / frames);
    std::vector<double> floorMs;
    for (double us : floorCosts) floorMs.push_back(us / 1000.0);
    const double floorMedian = Percentile(floorMs, 0.5), floorP99 = Percentile(floorMs, 0.99);
    std::printf("  %-30s %10s %10s %10s %18s\n", "cost per frame (ms)", "median", "p99", "mean", "x floor (median)");
    double means[std::size(rows)] = {};
    for (size_t r = 0; r < std::size(rows); ++r) {
        std::vector<double> v;
        v.reserve(costs.size());
        for (const FrameCost& c : costs) v.push_back(rows[r].pick(c) / 1000.0);
        double sum = 0;
        for (double x : v) sum += x;
        means[r] = sum / frames;
        const double median = Percentile(v, 0.5);
        std::printf("  %-30s %10.3f %10.3f %10.3f", rows[r].name, median, Percentile(v, 0.99), means[r]);
        if (rows[r].againstFloor) std::printf(" %17.2fx", floors::Ratio(median, floorMedian));
        std::printf("\n");
    }
    double floorSum = 0;
    for (double x : floorMs) floorSum += x;
    std::printf("  %-30s %10.3f %10.3f %10.3f\n", "floor: bare Box2D queries", floorMedian, floorP99,
                floorMs.empty() ? 0.0 : floorSum / static_cast<double>(floorMs.size()));
    std::printf("    (%zu bodies stepped, %zu bullet sweeps queried in the last frame)\n", floorBodies.size(),
                floorBullets.size());
    const char* parts[] = {"logic", "physics", "drawing", "other engine systems"};
    const double partMeans[] = {means[1], means[4], means[6], means[7]};
    const size_t top =
        static_cast<size_t>(std::max_element(std::begin(partMeans), std::end(partMeans)) - std::begin(partMeans));
    std::printf("  dominant: %s, %.0f%% of the mean frame\n", parts[top],
                100.0 * partMeans[top] / std::max(means[0], 1e-9));
    std::printf("  heap allocations per frame: %.2f (%.0f bytes per frame; %llu of %d frames allocate)\n",
                static_cast<double>(allocations) / frames, static_cast<double>(allocatedBytes) / frames,
                static_cast<unsigned long long>(framesThatAllocate), options.frames);
    std::printf("  peak memory (VmHWM): %.1f MiB\n", static_cast<double>(PeakMemoryKiB()) / 1024.0);
    if (const int overruns = log.Count("Bullet Pool overrun!"))
        std::printf("  NOTE: %d bullet pool overruns (a ring reused a bullet still in flight)\n", overruns);
    if (!log.Lines().empty())
        std::printf("  log lines while measuring: %zu, the first: %s\n", log.Lines().size(),
                    log.Lines()[0].second.c_str());
    if (fewestEnemies < options.enemies || fewestBullets < options.bullets)
        std::printf("  NOTE: below the target load (%d enemies, %d bullets)\n", options.enemies, options.bullets);
    if (options.enemies > rc_BrakkusController::s_iMaxRoomObjects)
        std::printf("  NOTE: the arena holds at most %d room objects; the wave stops there\n",
                    rc_BrakkusController::s_iMaxRoomObjects);

    if (allocations && options.trace > 0) {
        AllocCounter::StartTracing();
        AllocCounter::StopTracing();
        for (int i = 0; i < options.trace; ++i) {
            arena.PrepareFrame();
            AllocCounter::ResumeTracing();  // only what the frames themselves allocate
            arena.Frame();
            AllocCounter::StopTracing();
        }
        std::printf("\nallocating call stacks over %d more frames:\n", options.trace);
        AllocCounter::PrintTraces(stdout, options.stacks, 16, "/Assets/Scripts/");
    }
    if (!options.screenshot.empty()) {
        std::string why;
        if (!arena.systems->renderer.Screenshot(options.screenshot, 3, &why))
            std::fprintf(stderr, "ArenaStress: no screenshot: %s\n", why.c_str());
    }
    return 0;
}
