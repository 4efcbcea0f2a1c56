#pragma once
// A pick-up giver: one power-up.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Player/EPowerUp.h"

class AddPowerup : public eng::Component {
public:
    EPowerUp m_iPowerUp = EPowerUp::_SHOT_DOUBLE;
    /// Power-ups are taken even while the player is locked; false only with no player.
    bool AddPowerupToPlayer();
    static void Describe(eng::Fields<AddPowerup>& f);
};
