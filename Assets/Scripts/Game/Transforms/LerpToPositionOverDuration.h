#pragma once
// Moves its object to a target over a duration of game time, after an optional wait, along
// an easing curve, then removes itself. The start is wherever the object stands when the
// move begins. Code may set it up instead of the scene (SetupParams).
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

class LerpToPositionOverDuration : public eng::Component {
public:
    float m_fSecondsDelayBeforeStarting = 0.0f;
    eng::Vec3 m_vFinalPosition{};
    float m_fMovementDurationSeconds = 1.5f;
    EEasingType m_iEasingType = EEasingType::Quartic;
    EEasingEnds m_iEasingEnds = EEasingEnds::_InOut;
    eng::Vec3 m_vStartPos{};
    float m_fEventTime = 0.0f;
    bool m_bIsUpdating = true;
    bool m_bProceduralSetup = false;

    void OnStart() override;
    void OnFrame() override;

    /// Start, absolute target and wait set by code; the wait starts now on the game clock.
    void SetupParams(eng::Vec3 vStartPos, eng::Vec3 vOffset, float fPauseAmount);

    static void Describe(eng::Fields<LerpToPositionOverDuration>& f);
};
