#pragma once
// The hive of a swarm: it spawns a cloud of agents (blobs) around itself when the player enters
// its room, destroys the survivors when the player leaves, optionally pulses the flock's
// neighbour radius and speed, and reports how many agents are left. The agents flock round it
// (SwarmMovement), so when the hive moves (a pursuit component of its own) the cloud follows.
//
// Agents should be on a physics layer of their own (the template's "layer"): the hive switches
// off collisions between agents of that layer, so that the flocking alone keeps them apart and
// no contact push ever fights their steering. Layer 0 is left alone.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Global/Core/Types.h"

class SwarmMovement;

class SwarmController : public eng::Component, public IRoom_EnemyObject {
public:
    // ---- set by the scene ----------------------------------------------------------------------
    eng::Prefab m_goAgentPrefab;  // carries a SwarmMovement and a Rigidbody
    float m_fSpawnCount = 9.0f;   // agents per room entry (truncated)
    float m_fSpawnRadius = 0.4f;  // radius of the spawn sphere round the hive
    /// Share of the spawn radius used in depth: 1 spawns in the full sphere, 0 in a flat disc
    /// at the hive's own depth (agents then always draw at the hive's layer).
    float m_fSpawnDepth = 1.0f;
    float m_fAgentVelocity = 0.5f;       // base speed, units per second
    float m_fAgentRotationSpeed = 4.0f;  // turning rate (per second, exponential blend)
    float m_fAgentDistance = 0.25f;      // neighbour radius
    bool m_bPulseAgentDistance = false;
    float m_fDistancePulseSize = 0.15f;
    float m_fDistancePulseSpeed = 5.0f;  // radians per second of game time
    bool m_bPulseAgentVelocity = false;
    float m_fVelocityPulseSize = 0.2f;
    float m_fVelocityPulseSpeed = 8.0f;

    // ---- state ---------------------------------------------------------------------------------
    std::vector<eng::Ref<eng::GameObject>> m_aSwarm;      // destroyed agents leave empty slots
    std::vector<eng::Ref<SwarmMovement>> m_aSwarmMovers;  // the agents' steering, slot by slot
    bool m_bIsActive = false;                             // the pulses run
    float m_fDistancePulseOrigin = 0.0f;
    float m_fVelocityPulseOrigin = 0.0f;

    /// The number of slots whose agent still exists.
    uint32_t GetBlobCount() const;
    /// Slots in the current swarm (whole number of m_fSpawnCount).
    size_t SlotCount() const { return m_aSwarm.size(); }

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override { m_bIsActive = true; }
    void OnReset() override {}

    void OnCreate() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<SwarmController>& f);

private:
    void DestroyAgents();
    void SpawnAgent(size_t iSlot);
    size_t WantedCount() const;
};
