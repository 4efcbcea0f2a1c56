#pragma once
// Fires the gun on its object each time a player bullet strikes the object (the radial gun
// answers every hit with a burst).
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class GunBase;

class FireGunOnPlayerBulletImpact : public eng::Component {
public:
    eng::Ref<GunBase> m_gcGun;  // the gun on the same object, taken at creation

    void OnCreate() override;
    /// Back from its template's pool: the gun taken again (its handle is new).
    void OnReuse() override { OnCreate(); }
    void OnContactEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<FireGunOnPlayerBulletImpact>& f);
};
