#pragma once
// The exit pad of level 1. Once the test wave room that opens the exit has been cleared, the
// ship that touches it freezes, its exit key is used up, the spawn effect plays over it and
// 1.5 s later the warp takes it to the first room of level 2. Before that it does nothing.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"

class TriggerExitLevelOne : public eng::Component {
public:
    static constexpr float s_fWarpDelay = 1.5f;
    static constexpr float s_fEffectDepth = -1.5f;  // in front of everything

    eng::Prefab m_goSpawnEffect;
    uint64_t m_iTimerHandle = 0;

    void OnTriggerEnter(const eng::Contact& contact) override;
    /// What touching the pad does for this ship object; false when the exit is still locked.
    bool UseExit(eng::GameObject& player);
    void BeginWarpToLevel2();

    static void Describe(eng::Fields<TriggerExitLevelOne>& f);
};
