#pragma once
// The sprite fade on the engine's own running time: it fades while the game clock is
// stopped (menus, the pause screen).
#include "Game/Transforms/LerpSpriteAlphaOverDuration.h"

class LerpSpriteAlphaOverDuration_EngineTime : public LerpSpriteAlphaOverDuration {
public:
    static void Describe(eng::Fields<LerpSpriteAlphaOverDuration_EngineTime>& f);

protected:
    float Now() const override;
};
