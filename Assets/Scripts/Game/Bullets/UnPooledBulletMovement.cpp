#include "Game/Bullets/UnPooledBulletMovement.h"

#include "Engine/Core/World.h"

ENG_REGISTER_COMPONENT(UnPooledBulletMovement)

void UnPooledBulletMovement::Describe(eng::Fields<UnPooledBulletMovement>& f) {
    auto base = f.As<BulletMovement>();
    BulletMovement::Describe(base);
}

void UnPooledBulletMovement::DeInitBullet() {
    AddOwnCameraShake();
    StopFlight();
    if (eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
}
