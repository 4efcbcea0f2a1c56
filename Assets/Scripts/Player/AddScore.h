#pragma once
// A pick-up giver: points, times the multiplier.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class AddScore : public eng::Component {
public:
    uint32_t m_iPoints = 0;
    /// Points times the multiplier; false while scoring is locked or with no player.
    bool AddScoreToPlayer();
    static void Describe(eng::Fields<AddScore>& f);
};
