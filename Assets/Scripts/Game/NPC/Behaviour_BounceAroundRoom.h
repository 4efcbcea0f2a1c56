#pragma once
// Game B's wall bouncer: starts on a random diagonal at room entry and flies straight, turning
// off the arena's edges and off every solid surface it touches.
#include <cstdint>

#include "Engine/Core/Entity.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/NPC/EnemyObjectBase.h"
#include "Global/GameAudioManager.h"

class Behaviour_BounceAroundRoom : public EnemyObjectBase {
public:
    // ---- set by the template -----------------------------------------------------------------
    float m_fMovementSpeed = 1.0f;
    uint32_t m_iCollideAgainst = 0xFFFFFFFFu;  // layers whose surfaces it bounces off on contact
    bool m_bPlaySFXOnImpact = true;
    EGameSFX m_iSFX = EGameSFX::_SFX_NPC_BOUNCE_LOW;

    // ---- state -------------------------------------------------------------------------------
    eng::Vec3 m_vTrajectory{};  // (+-1, +-1) from room entry until the first solid contact
    eng::Ref<eng::Rigidbody> m_gcRdgBdy;
    eng::Ref<eng::CircleCollider> m_gcCollider;  // its radius is the wall margin

    void OnRoomEnter() override;

    void OnStart() override;
    void OnReuse() override {
        EnemyObjectBase::OnReuse();
        m_vTrajectory = {};
    }
    void OnFixedStep() override;
    void OnContactEnter(const eng::Contact& contact) override;

    /// Each non-zero axis of the arena's wall normal turns back the matching component of the
    /// trajectory while it still points out of the arena, so a wall keeps the speed and a
    /// corner sends the bouncer straight back.
    static eng::Vec3 ReflectOffArenaEdge(eng::Vec3 vTraj, eng::Vec2 vWallNormal);
    /// Mirror image of v about the surface normal n (n need not be unit length).
    static eng::Vec2 Reflect(eng::Vec2 v, eng::Vec2 n);

    static void Describe(eng::Fields<Behaviour_BounceAroundRoom>& f);

private:
    void PlayBounce();
};
