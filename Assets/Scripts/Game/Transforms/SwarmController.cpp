#include "Game/Transforms/SwarmController.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Game/Transforms/SwarmMovement.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(SwarmController)

namespace {
// Swarms larger than this are bad data; the slots are reserved once up to this size.
constexpr size_t kMaxAgents = 256;
// How far a fresh agent's heading turns from the hive's toward a random one.
constexpr float kSpawnHeadingScatter = 0.8f;
}  // namespace

void SwarmController::Describe(eng::Fields<SwarmController>& f) {
    f.Field("m_goAgentPrefab", &SwarmController::m_goAgentPrefab);
    f.Field("m_fSpawnCount", &SwarmController::m_fSpawnCount);
    f.Field("m_fSpawnRadius", &SwarmController::m_fSpawnRadius, eng::Range(-1000, 1000));
    f.Field("m_fSpawnDepth", &SwarmController::m_fSpawnDepth);
    f.Field("m_fAgentVelocity", &SwarmController::m_fAgentVelocity, eng::Range(-1000, 1000));
    f.Field("m_fAgentRotationSpeed", &SwarmController::m_fAgentRotationSpeed, eng::Range(-1000, 1000));
    f.Field("m_fAgentDistance", &SwarmController::m_fAgentDistance, eng::Range(-1000, 1000));
    f.Field("m_bPulseAgentDistance", &SwarmController::m_bPulseAgentDistance);
    f.Field("m_fDistancePulseSize", &SwarmController::m_fDistancePulseSize, eng::Range(-1000, 1000));
    f.Field("m_fDistancePulseSpeed", &SwarmController::m_fDistancePulseSpeed, eng::Range(-1000, 1000));
    f.Field("m_bPulseAgentVelocity", &SwarmController::m_bPulseAgentVelocity);
    f.Field("m_fVelocityPulseSize", &SwarmController::m_fVelocityPulseSize, eng::Range(-1000, 1000));
    f.Field("m_fVelocityPulseSpeed", &SwarmController::m_fVelocityPulseSpeed, eng::Range(-1000, 1000));
    f.Operation("OnRoomEnter", &SwarmController::OnRoomEnter);
    f.Operation("OnRoomExit", &SwarmController::OnRoomExit);
}

void SwarmController::OnCreate() {
    m_fDistancePulseOrigin = m_fAgentDistance;
    m_fVelocityPulseOrigin = m_fAgentVelocity;
    const size_t iCount = WantedCount();
    m_aSwarm.reserve(iCount);
    m_aSwarmMovers.reserve(iCount);
}

size_t SwarmController::WantedCount() const {
    if (!(m_fSpawnCount > 0.0f)) return 0;
    const size_t iCount = static_cast<size_t>(m_fSpawnCount);
    if (iCount > kMaxAgents) {
        eng::Log::Error("SwarmController: spawn count " + std::to_string(iCount) + " is more than " +
                        std::to_string(kMaxAgents) + " agents; using " + std::to_string(kMaxAgents));
        return kMaxAgents;
    }
    return iCount;
}

uint32_t SwarmController::GetBlobCount() const {
    uint32_t iCount = 0;
    for (const auto& agent : m_aSwarm)
        if (agent) ++iCount;
    return iCount;
}

void SwarmController::OnRoomEnter() {
    // A fresh swarm every entry; survivors of an entry without an exit would be orphans.
    DestroyAgents();
    const size_t iCount = WantedCount();
    m_aSwarm.assign(iCount, eng::Ref<eng::GameObject>{});
    m_aSwarmMovers.assign(iCount, eng::Ref<SwarmMovement>{});
    for (size_t i = 0; i < iCount; ++i) SpawnAgent(i);
    m_bIsActive = true;
}

void SwarmController::SpawnAgent(size_t iSlot) {
    if (!m_goAgentPrefab) {
        eng::Log::Error("SwarmController: '" + gameObject()->Path() + "' has no agent template");
        return;
    }
    eng::Random& rng = eng::Random::Global();
    eng::Vec3 vOffset = rng.InsideUnitSphere() * m_fSpawnRadius;
    vOffset.z *= m_fSpawnDepth;
    eng::GameObject* agent = eng::Instantiate(m_goAgentPrefab, transform().Position() + vOffset, eng::Quat::Identity());
    if (!agent) return;
    SwarmMovement* mover = agent->GetComponent<SwarmMovement>();
    if (!mover) {
        eng::Log::Error("SwarmController: agent template '" + m_goAgentPrefab.Name() + "' has no SwarmMovement");
    } else {
        mover->m_gcSwarmController = this;
        const eng::Quat qRandom = SwarmMovement::UniformRotation(rng.Value(), rng.Value(), rng.Value());
        mover->m_qTrajectory = SwarmMovement::Slerp(transform().Rotation(), qRandom, kSpawnHeadingScatter);
    }
    if (agent->layer != 0)
        if (eng::PhysicsSystem* physics = eng::PhysicsSystem::Current())
            if (physics->GetLayerCollision(agent->layer, agent->layer))
                physics->SetLayerCollision(agent->layer, agent->layer, false);
    m_aSwarm[iSlot] = agent;
    m_aSwarmMovers[iSlot] = mover;
}

void SwarmController::OnRoomExit() {
    DestroyAgents();
    m_bIsActive = false;
}

void SwarmController::DestroyAgents() {
    if (!eng::World::HasCurrent()) return;
    for (auto& agent : m_aSwarm)
        if (eng::GameObject* go = agent.Get()) eng::World::Current().Destroy(go);
}

void SwarmController::OnDestroy() { DestroyAgents(); }

void SwarmController::OnFixedStep() {
    if (!m_bIsActive) return;
    const float fTime = TimerManager::fGameTime();
    if (m_bPulseAgentDistance)
        m_fAgentDistance = m_fDistancePulseOrigin + std::sin(fTime * m_fDistancePulseSpeed) * m_fDistancePulseSize;
    if (m_bPulseAgentVelocity)
        m_fAgentVelocity = m_fVelocityPulseOrigin + std::sin(fTime * m_fVelocityPulseSpeed) * m_fVelocityPulseSize;
}
