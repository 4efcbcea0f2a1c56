#pragma once
// The pop-up icon's motion: stands still for a while (game time), rises to a target over a
// duration with quartic ease-in-out, then fades out on the UI clock and removes the icon.
// Moves the icon's UIRect in canvas units.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"

class UI_AchievementIconRise : public eng::Component {
public:
    float m_fDuration = 1.5f;
    float m_fSecondsDelayBeforeStarting = 0.0f;
    float m_fFadeSeconds = 0.6f;
    float m_fHoldAtTopSeconds = 0.8f;

    /// Start and target are anchored positions (canvas units); the wait is in game seconds.
    void SetupParams(eng::Vec3 vStartPos, eng::Vec3 vTargetPos, float fPauseAmount);
    void OnFrame() override;

    static void Describe(eng::Fields<UI_AchievementIconRise>& f);

private:
    eng::Vec3 m_vStart{}, m_vTarget{};
    float m_fClock = 0.0f;
    bool m_bSetUp = false;
};
