#pragma once
// Bobs its object up and down (or along any axis) on a sine about where it first stood.
// Keeps its phase across room entries.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

class SineBounce : public eng::Component, public IRoom_EnemyObject {
public:
    float m_fMoveAmount = 0.24f;
    float m_fSineSpeed = 1.0f;  // radians per second
    eng::Vec3 m_vMovementVector{0.0f, 1.0f, 0.0f};
    eng::Vec3 m_vOrigin{};
    float m_fAngle = 0.0f;
    bool m_bIsActive = false;

    void OnStart() override;
    void OnFrame() override;

    void OnRoomEnter() override { m_bIsActive = true; }
    void OnRoomExit() override { m_bIsActive = false; }
    void OnPlayerHasDied() override {}
    void OnPlayerRespawn() override {}
    void OnReset() override {}

    static void Describe(eng::Fields<SineBounce>& f);
};
