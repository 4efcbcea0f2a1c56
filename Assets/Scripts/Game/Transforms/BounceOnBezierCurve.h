#pragma once
// BounceOnCurve along a cubic BezierCurve. A respawn resumes the pass without restarting
// its clock; a room reset restarts it.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"
#include "Global/Util/Tools/BezierCurve.h"

class BounceOnBezierCurve : public eng::Component, public IRoom_EnemyObject {
public:
    eng::Ref<BezierCurve> m_BezierCurveComponent;
    float m_fDuration = 1.0f;
    EEasingType m_iEasing = EEasingType::Quartic;
    float m_fEventTime = 0.0f;
    bool m_bIsActive = false;
    bool m_bIsForward = true;

    void OnFrame() override;

    void OnRoomEnter() override;
    void OnRoomExit() override { m_bIsActive = false; }
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override { m_bIsActive = true; }
    void OnReset() override { OnRoomEnter(); }

    static void Describe(eng::Fields<BounceOnBezierCurve>& f);
};
