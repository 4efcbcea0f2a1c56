#include "Game/Spawn_Death/Behaviour_WideSpawner.h"

#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Game/NPC/EnemyContext.h"

ENG_REGISTER_COMPONENT(Behaviour_WideSpawner)

void Behaviour_WideSpawner::Describe(eng::Fields<Behaviour_WideSpawner>& f) {
    auto base = f.As<Behaviour_Spawner>();
    Behaviour_Spawner::Describe(base);
    f.Field("m_fWidth", &Behaviour_WideSpawner::m_fWidth, eng::Range(-1000, 1000));
    f.Field("m_fPlayerMinDistance", &Behaviour_WideSpawner::m_fPlayerMinDistance, eng::Range(-1000, 1000));
}

void Behaviour_WideSpawner::Spawn() {
    m_iTimerHandle = 0;
    if (!MaySpawn()) return;
    const eng::Vec3 vPos = transform().Position();
    const float d = std::fabs(EnemyContext::PlayerPosition().y - vPos.y);
    // The square of the distance setting, as the level's tuning was made against it.
    if (d >= m_fPlayerMinDistance * m_fPlayerMinDistance) {
        if (m_iSpawnCount >= m_iMaxSpawn) return;  // spent: nothing more is scheduled
        const float fHalf = m_fWidth * 0.5f;
        SpawnOne(vPos + m_vSpawnOffset + eng::Vec3{eng::Random::Global().Range(-fHalf, fHalf), 0.0f, 0.0f});
    }
    ScheduleSpawn();
}
