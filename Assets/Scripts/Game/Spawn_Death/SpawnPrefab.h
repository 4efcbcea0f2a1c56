#pragma once
// A drop: what a killable object leaves behind when the player destroys it (multipliers,
// power-ups). The hit points call DoSpawnPrefab on every drop component of the dying object,
// in component order; a disabled one drops nothing.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"

class SpawnPrefab : public eng::Component {
public:
    eng::Prefab m_goPrefab;       // what is dropped
    float m_fSpawnRadius = 0.2f;  // drops land at a random point of this disc around the object
    float m_fSpawnCount = 1.0f;   // the loop runs while its index is below this value

    /// Gives the object this one drop (the wave controller hands out power-ups this way).
    void SetSpawn(const eng::Prefab& goPrefab);
    virtual void DoSpawnPrefab();

    static void Describe(eng::Fields<SpawnPrefab>& f);

protected:
    void DropNow();
};

/// The power-up a wave enemy may carry, part of its template so a pooled copy needs nothing
/// added: off and empty until the arena hands it a drop (as SetSpawn does an added one).
class WavePowerupDrop : public SpawnPrefab {
public:
    WavePowerupDrop() { m_fSpawnRadius = 0.0f; }
    void Carry(const eng::Prefab& goPrefab);

    static void Describe(eng::Fields<WavePowerupDrop>& f);
};

/// A drop picked at random from a list, with a chance to drop at all.
class SpawnPrefabRandom : public SpawnPrefab {
public:
    std::vector<eng::Prefab> m_aPrefabs;
    float m_fSpawnPercentageChance = 1.0f;

    void DoSpawnPrefab() override;

    static void Describe(eng::Fields<SpawnPrefabRandom>& f);
};
