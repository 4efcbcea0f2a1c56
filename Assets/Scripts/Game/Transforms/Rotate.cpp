#include "Game/Transforms/Rotate.h"

#include "Engine/Core/World.h"

ENG_REGISTER_COMPONENT(Rotate)

void Rotate::OnFrame() {
    if (!eng::World::HasCurrent()) return;
    const float dt = eng::World::Current().time().unscaledDeltaTime;
    eng::Transform& t = transform();
    t.localRotation = t.localRotation * eng::Quat::Euler(rotation.x * dt, rotation.y * dt, rotation.z * dt);
}
