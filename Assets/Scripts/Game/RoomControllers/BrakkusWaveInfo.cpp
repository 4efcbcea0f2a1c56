#include "Game/RoomControllers/BrakkusWaveInfo.h"

ENG_REGISTER_COMPONENT(BrakkusWaveInfo)

void BrakkusWaveInfo::Describe(eng::Fields<BrakkusWaveInfo>& f) {
    f.Field("m_aObstacles", &BrakkusWaveInfo::m_aObstacles);
    f.Field("m_aEnemies", &BrakkusWaveInfo::m_aEnemies);
    f.Field("m_aOptionalKills", &BrakkusWaveInfo::m_aOptionalKills);
    f.Field("m_iNumberOfPowerups", &BrakkusWaveInfo::m_iNumberOfPowerups, eng::Range(0, 100));
}

int32_t BrakkusWaveInfo::EnemyCount() const {
    int32_t n = 0;
    for (const auto& e : m_aEnemies)
        if (e._iSpawnCount > 0) n += e._iSpawnCount;
    return n;
}
