#pragma once
// A pick-up giver: raises the score multiplier.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class AddMultiplier : public eng::Component {
public:
    uint32_t m_iMultiplier = 1;
    /// Raises the multiplier, then scores 1 point at the new multiplier; that score's result.
    bool AddMultiplierToPlayer();
    static void Describe(eng::Fields<AddMultiplier>& f);
};
