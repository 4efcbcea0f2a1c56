#pragma once
// A gun that fires an endless stream along one fixed direction, one bullet per firing pause,
// from a first delay after room entry or respawn. Its sprite flicks to the firing frame on
// every shot.
#include "Engine/Core/Entity.h"
#include "Game/Guns/GunBase.h"

class AutoFire_FixedDirection : public GunBase {
public:
    // ---- set by the template -----------------------------------------------------------------
    eng::Vec2 m_vBulletTrajectory{-1.0f, 0.0f};
    float m_fInitialFireDelay = 1.0f;

    // ---- state -------------------------------------------------------------------------------
    eng::Ref<eng::Component> m_gcAnimator;  // the flick animation, taken on room entry

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerRespawn() override;
    void Fire() override;

    static void Describe(eng::Fields<AutoFire_FixedDirection>& f);

protected:
    /// The flick animation of this object (Anim_FlickFrameOnRequest), or null.
    void TakeFlickAnimation();
    void FlickAnimation();
    /// A fresh pool; an old one is ended first so no bullets are left behind.
    void RebuildPool();
};
