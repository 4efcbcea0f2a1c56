#include "Game/Spawn_Death/SpawnPrefab.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(SpawnPrefab)
ENG_REGISTER_COMPONENT(SpawnPrefabRandom)
ENG_REGISTER_COMPONENT(WavePowerupDrop)

void SpawnPrefab::Describe(eng::Fields<SpawnPrefab>& f) {
    f.Field("m_goPrefab", &SpawnPrefab::m_goPrefab);
    f.Field("m_fSpawnRadius", &SpawnPrefab::m_fSpawnRadius, eng::Range(-1000, 1000));
    f.Field("m_fSpawnCount", &SpawnPrefab::m_fSpawnCount);
    f.Operation("DoSpawnPrefab", &SpawnPrefab::DoSpawnPrefab);
}

void SpawnPrefabRandom::Describe(eng::Fields<SpawnPrefabRandom>& f) {
    auto base = f.As<SpawnPrefab>();
    SpawnPrefab::Describe(base);
    f.Field("m_aPrefabs", &SpawnPrefabRandom::m_aPrefabs);
    f.Field("m_fSpawnPercentageChance", &SpawnPrefabRandom::m_fSpawnPercentageChance);
}

void WavePowerupDrop::Describe(eng::Fields<WavePowerupDrop>& f) {
    auto base = f.As<SpawnPrefab>();
    SpawnPrefab::Describe(base);
}

void WavePowerupDrop::Carry(const eng::Prefab& goPrefab) {
    SetSpawn(goPrefab);
    SetEnabled(true);
}

void SpawnPrefab::SetSpawn(const eng::Prefab& goPrefab) {
    m_goPrefab = goPrefab;
    m_fSpawnRadius = 0.0f;
    m_fSpawnCount = 1.0f;
}

void SpawnPrefab::DropNow() {
    if (!m_goPrefab) {
        GAssert::Assert(false, "No prefab to spawn on " + gameObject()->name);
        return;
    }
    const eng::Vec3 vAt = gameObject()->transform().Position();
    for (int i = 0; static_cast<float>(i) < m_fSpawnCount; ++i) {
        const eng::Vec2 vOffset = eng::Random::Global().InsideUnitCircle() * m_fSpawnRadius;
        eng::Instantiate(m_goPrefab, eng::Vec3{vAt.x + vOffset.x, vAt.y + vOffset.y, vAt.z});
    }
}

void SpawnPrefab::DoSpawnPrefab() {
    if (!Enabled()) return;
    DropNow();
}

void SpawnPrefabRandom::DoSpawnPrefab() {
    if (!Enabled()) return;
    const int r = eng::Random::Global().Range(1, 101);
    if (static_cast<float>(r) < 100.0f - m_fSpawnPercentageChance) return;
    GAssert::Assert(!m_aPrefabs.empty(), "No prefabs to pick a drop from on " + gameObject()->name);
    if (m_aPrefabs.empty()) return;
    // The last entry is never drawn; a list of one always gives its only entry.
    const int iLast = static_cast<int>(m_aPrefabs.size()) - 1;
    m_goPrefab = m_aPrefabs[static_cast<size_t>(eng::Random::Global().Range(0, iLast))];
    if (m_fSpawnCount > 0.0f) DropNow();
}
