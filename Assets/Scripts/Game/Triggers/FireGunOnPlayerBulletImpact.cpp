#include "Game/Triggers/FireGunOnPlayerBulletImpact.h"

#include "Engine/Core/GameObject.h"
#include "Game/Guns/GunBase.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Types.h"

ENG_REGISTER_COMPONENT(FireGunOnPlayerBulletImpact)

void FireGunOnPlayerBulletImpact::Describe(eng::Fields<FireGunOnPlayerBulletImpact>&) {}

void FireGunOnPlayerBulletImpact::OnCreate() {
    m_gcGun = GetComponent<GunBase>();
    if (!m_gcGun) GAssert::Assert(false, "FireGunOnPlayerBulletImpact on an object with no gun! " + gameObject()->name);
}

void FireGunOnPlayerBulletImpact::OnContactEnter(const eng::Contact& contact) {
    if (!contact.other || !contact.other->CompareTag(Types::s_sTag_PlayerBullets)) return;
    if (GunBase* gun = m_gcGun.Get()) gun->Fire();
}
