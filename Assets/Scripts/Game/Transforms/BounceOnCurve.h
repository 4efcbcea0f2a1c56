#pragma once
// Runs its object along a quadratic Curve from the first control point to the last in
// m_fDuration seconds of game time, then back, easing in and out at both ends. The direction
// is kept across room entries.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"
#include "Global/Util/Tools/Curve.h"

class BounceOnCurve : public eng::Component, public IRoom_EnemyObject {
public:
    eng::Ref<Curve> m_CurveComponent;
    float m_fDuration = 1.0f;
    EEasingType m_iEasing = EEasingType::Quartic;
    float m_fEventTime = 0.0f;
    bool m_bIsActive = false;
    bool m_bIsForward = true;

    void OnFrame() override;

    void OnRoomEnter() override;
    void OnRoomExit() override { m_bIsActive = false; }
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override;
    void OnReset() override {}

    /// One frame of a back-and-forth pass: the eased curve parameter for now, flipping the
    /// direction (from the next frame on) when the pass is complete.
    static float ShuttleParameter(float& fEventTime, bool& bIsForward, float fDuration, EEasingType eEasing);

    static void Describe(eng::Fields<BounceOnCurve>& f);
};
