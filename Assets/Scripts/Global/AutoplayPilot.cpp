#include "Global/AutoplayPilot.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Global/Autoplay.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/GameInstance.h"
#include "Global/GameMode_Brakkus.h"
#include "Global/WatchRun.h"
#include "Player/PlayerActions.h"

ENG_REGISTER_COMPONENT(AutoplayPilot)

namespace {
// The arena's walls, as the ship's centre may reach them.
constexpr eng::Vec2 kArenaMin{-1.76f, -0.92f};
constexpr eng::Vec2 kArenaMax{1.76f, 0.84f};
}  // namespace

void AutoplayPilot::Describe(eng::Fields<AutoplayPilot>& f) {
    f.Field("m_fThreatRadius", &AutoplayPilot::m_fThreatRadius, eng::Range(-1000, 1000));
    f.Field("m_fPreferredRange", &AutoplayPilot::m_fPreferredRange);
}

void AutoplayPilot::OnStart() {
    m_gcBot = eng::World::Current().FindComponent<Autoplay>();
    m_aFound.reserve(512);
    m_aEnemies.reserve(512);
    m_aBullets.reserve(1024);
}

AutoplayPilot::SSteer AutoplayPilot::Decide(eng::Vec2 vShip, const std::vector<eng::Vec2>& aEnemies,
                                            const std::vector<eng::Vec2>& aBullets, eng::Vec2 vMin, eng::Vec2 vMax,
                                            float fThreatRadius, float fPreferredRange, float fTime) {
    SSteer s;
    eng::Vec2 vAway{};
    auto push = [&](eng::Vec2 p, float fRadius, float fWeight) {
        const eng::Vec2 d = vShip - p;
        const float fDist = d.Length();
        if (fDist >= fRadius) return;
        const float k = (fRadius - fDist) / fRadius;
        vAway += (fDist > 1e-4f ? d / fDist : eng::Vec2{1.0f, 0.0f}) * (k * k * fWeight);
    };
    const eng::Vec2* nearest = nullptr;
    float fNearest = 1e9f;
    for (const eng::Vec2& e : aEnemies) {
        push(e, fThreatRadius, 1.0f);
        const float d = eng::Vec2::Distance(vShip, e);
        if (d < fNearest) {
            fNearest = d;
            nearest = &e;
        }
    }
    for (const eng::Vec2& b : aBullets) push(b, fThreatRadius * 0.6f, 1.6f);
    // Walls push back inside the last quarter unit.
    constexpr float kWall = 0.25f;
    if (vShip.x - vMin.x < kWall) vAway.x += (kWall - (vShip.x - vMin.x)) / kWall * 2.0f;
    if (vMax.x - vShip.x < kWall) vAway.x -= (kWall - (vMax.x - vShip.x)) / kWall * 2.0f;
    if (vShip.y - vMin.y < kWall) vAway.y += (kWall - (vShip.y - vMin.y)) / kWall * 2.0f;
    if (vMax.y - vShip.y < kWall) vAway.y -= (kWall - (vMax.y - vShip.y)) / kWall * 2.0f;

    eng::Vec2 vMove = vAway;
    if (nearest) {
        const eng::Vec2 vTo = *nearest - vShip;
        s._vFire = vTo.Normalized();
        // Hold a firing range; strafe around the target so that aimed shots miss.
        const float fRange = vTo.Length();
        const eng::Vec2 vDir = vTo.Normalized();
        const eng::Vec2 vSide{-vDir.y, vDir.x};
        const float fSide = std::sin(fTime * 0.9f) > 0.0f ? 0.35f : -0.35f;
        vMove += vDir * ((fRange - fPreferredRange) * 0.8f) + vSide * fSide;
    } else {
        vMove += (eng::Vec2{0.0f, -0.08f} - vShip) * 0.5f;  // drift back to the centre
    }
    s._vMove = vMove.Length() > 0.05f ? vMove.Normalized() : eng::Vec2{};
    return s;
}

void AutoplayPilot::OnFrame() {
    // A watched best run steers itself from its recording.
    if (!m_gcBot || TimerManager::IsPaused() || WatchRun::Active()) return;
    GameInstance* gi = GameInstance::Object();
    eng::GameObject* player = gi ? gi->GetPlayerObject() : nullptr;
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!player || !input || !eng::World::HasCurrent()) return;
    if (!m_bAnnounced) {
        m_bAnnounced = true;
        eng::Log::Info("Autoplay: piloting the ship in the arena");
    }
    eng::World& world = eng::World::Current();
    m_aEnemies.clear();
    m_aBullets.clear();
    m_aFound.clear();
    world.FindAllWithTag(Types::s_sTag_Enemy, m_aFound);
    for (eng::GameObject* o : m_aFound)
        if (o->ActiveInHierarchy() && !o->IsDestroying()) m_aEnemies.push_back(o->transform().Position().xy());
    m_aFound.clear();
    world.FindAllWithTag(Types::s_sTag_EnemyBullets, m_aFound);
    for (eng::GameObject* o : m_aFound)
        if (o->ActiveInHierarchy() && !o->IsDestroying()) m_aBullets.push_back(o->transform().Position().xy());
    const SSteer s = Decide(player->transform().Position().xy(), m_aEnemies, m_aBullets, kArenaMin, kArenaMax,
                            m_fThreatRadius, m_fPreferredRange, TimerManager::fGameTime());
    input->SetScriptedVector(PlayerActions::s_sMove, s._vMove);
    input->SetScriptedVector(PlayerActions::s_sFire, s._vFire);
}
