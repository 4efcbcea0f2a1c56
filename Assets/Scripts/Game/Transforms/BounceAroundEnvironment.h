#pragma once
// A ball that flies diagonally and bounces off the room's edges and off walls. Entering its
// room it picks one of the four diagonals (length sqrt 2, so the first flight is faster);
// the first bounce off a wall normalises the heading, later flights run at the set speed.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

class BounceAroundEnvironment : public eng::Component, public IRoom_EnemyObject {
public:
    float m_fMovementSpeed = 1.0f;
    uint32_t m_iCollideAgainst = 0;  // layers the contact ray tests
    bool m_bPlaySFXOnImpact = true;
    EGameSFX m_iSFX = EGameSFX::_SFX_NPC_BOUNCE_LOW;
    eng::Vec3 m_vTrajectory{};
    eng::Vec3 m_vInitPosition{};
    eng::Ref<eng::Rigidbody> m_gcRdgBdy;
    eng::Ref<eng::CircleCollider> m_gcCollider;
    bool m_bIsActive = false;

    void OnStart() override;
    void OnFixedStep() override;
    void OnContactEnter(const eng::Contact& contact) override;

    void OnRoomEnter() override;
    void OnRoomExit() override { m_bIsActive = false; }
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override { m_bIsActive = true; }
    void OnReset() override {}

    /// v reflected about n (n is used as given, not normalised).
    static eng::Vec2 Reflect(eng::Vec2 v, eng::Vec2 n) { return v - n * (2.0f * eng::Vec2::Dot(v, n)); }

    static void Describe(eng::Fields<BounceAroundEnvironment>& f);

private:
    void PlayBounce();
    float Radius() const;
};
