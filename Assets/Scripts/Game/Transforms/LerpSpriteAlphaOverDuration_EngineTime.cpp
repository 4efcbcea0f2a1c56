#include "Game/Transforms/LerpSpriteAlphaOverDuration_EngineTime.h"

#include "Engine/Core/World.h"

ENG_REGISTER_COMPONENT(LerpSpriteAlphaOverDuration_EngineTime)

void LerpSpriteAlphaOverDuration_EngineTime::Describe(eng::Fields<LerpSpriteAlphaOverDuration_EngineTime>& f) {
    auto base = f.As<LerpSpriteAlphaOverDuration>();
    LerpSpriteAlphaOverDuration::Describe(base);
}

float LerpSpriteAlphaOverDuration_EngineTime::Now() const {
    return eng::World::HasCurrent() ? static_cast<float>(eng::World::Current().time().unscaledTime) : 0.0f;
}
