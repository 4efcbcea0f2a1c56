#pragma once
// Put on game B enemies: every contact with a player bullet is reported to the arena, whose
// first report of a wave drops the speed power-up at the enemy (hit or kill alike).
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class CheckBrakkusFirstSecondKillOnDeath : public eng::Component {
public:
    void OnContactEnter(const eng::Contact& contact) override;
};
