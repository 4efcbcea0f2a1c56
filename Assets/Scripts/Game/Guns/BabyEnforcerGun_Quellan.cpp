#include "Game/Guns/BabyEnforcerGun_Quellan.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"

ENG_REGISTER_COMPONENT(BabyEnforcerGun_Quellan)

namespace {
float FirstShotDelay() { return eng::Random::Global().Range(0.5f, 3.5f); }
}  // namespace

void BabyEnforcerGun_Quellan::Describe(eng::Fields<BabyEnforcerGun_Quellan>& f) {
    auto base = f.As<BabyEnforcerGun>();
    BabyEnforcerGun::Describe(base);
}

// The enemy's behaviour restores the enemy's place on reset; the gun records the same place
// so its own respawn move agrees with it instead of sending the enemy to the world origin.
void BabyEnforcerGun_Quellan::OnRoomEnter() {
    TakeParts();
    m_vInitPosition = transform().Position();
    SetCanFire(true, FirstShotDelay(), true);
    m_bSetup = true;
}

void BabyEnforcerGun_Quellan::OnRoomExit() { SetCanFire(false, -1.0f, true); }

void BabyEnforcerGun_Quellan::OnPlayerHasDied() { SetCanFire(false, -1.0f, true); }

void BabyEnforcerGun_Quellan::OnPlayerRespawn() {
    transform().SetPosition(m_vInitPosition);
    SetCanFire(true, FirstShotDelay(), true);
}

void BabyEnforcerGun_Quellan::OnDisable() {
    OnDeInit();
    ClearPendingShot();
}
