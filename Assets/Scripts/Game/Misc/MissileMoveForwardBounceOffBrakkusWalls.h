#pragma once
// Game B's cruise missile: flies at where the player was when it launched, bounces off the
// arena's walls, and after m_iKillAfterNumBounces bounces dies through its own hit points
// (with their effects, score and drops). It freezes while the player is dead.
#include <cstdint>

#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class MissileMoveForwardBounceOffBrakkusWalls : public eng::Component {
public:
    // ---- set by the template -----------------------------------------------------------------
    float m_fMovementSpeed = 0.95f;
    int32_t m_iKillAfterNumBounces = 4;

    // ---- state -------------------------------------------------------------------------------
    eng::Vec3 m_vTraj{};
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    int32_t m_iBounceCount = 0;
    eng::Vec2 m_vRoomBounds{1.8f, 0.925f};  // world coordinates about the origin

    void OnStart() override;
    /// Back from its template's pool: no aim and no bounce yet (OnStart aims it and takes the
    /// arena's bounds, as for a new missile).
    void OnReuse() override {
        m_vTraj = {};
        m_gcRgdBdy = {};
        m_iBounceCount = 0;
    }
    void OnFixedStep() override;

    /// Turns vTraj back off the bounds at vPos and returns the bounces counted (a corner is two).
    static int32_t Bounce(eng::Vec2 vPos, eng::Vec2 vBounds, eng::Vec3& vTraj);

    static void Describe(eng::Fields<MissileMoveForwardBounceOffBrakkusWalls>& f);
};
