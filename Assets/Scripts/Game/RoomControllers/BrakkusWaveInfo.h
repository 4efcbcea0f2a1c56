#pragma once
// One wave of the arena, as data: obstacles and optional kills placed at once when the arena
// is covered, and the enemy groups announced by warnings and spawned a second later. The
// enemies decide when the wave is cleared; the first m_iNumberOfPowerups of them carry a drop.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Game/RoomControllers/SpawnSetCodecs.h"
#include "Global/Core/Types.h"

class BrakkusWaveInfo : public eng::Component {
public:
    std::vector<SBrakkusStaticObstacleComponent> m_aObstacles;
    std::vector<SBrakkusEnemyComponent> m_aEnemies;
    std::vector<SBrakkusEnemyComponent> m_aOptionalKills;
    int32_t m_iNumberOfPowerups = 1;

    /// Enemies the wave spawns (entries with a positive count).
    int32_t EnemyCount() const;

    static void Describe(eng::Fields<BrakkusWaveInfo>& f);
};
