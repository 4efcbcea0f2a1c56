#pragma once
// The warning every laser gives before it turns lethal: a thin line where the beam is about to
// be, flickering between bright and dim so it reads as "about to fire" and never as the beam.
// It draws through the LineRenderer on its own object (a child of the laser); the laser shows
// it for the last s_fDuration seconds before each switch-on, hides it when the beam comes on,
// and may move its ends while it shows. Harmless: it has no collider.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/LineRenderer.h"

class LaserWindUp : public eng::Component {
public:
    /// How long every laser warns before it can kill.
    static constexpr float s_fDuration = 0.6f;
    /// Bright / dim changes per second, and the dim phase's share of the bright colour's alpha.
    static constexpr float s_fFlickerPerSecond = 15.0f;
    static constexpr float s_fDimAlpha = 0.3f;

    eng::Ref<eng::LineRenderer> m_gcLine;

    void Show();
    void Hide();
    bool IsShowing() const { return m_bShowing; }
    /// Both ends in world space (for a line drawn in world space).
    void SetEnds(eng::Vec3 vFrom, eng::Vec3 vTo);
    /// True in the bright half of the flicker.
    bool IsBright() const;

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(eng::Fields<LaserWindUp>&) {}

    /// The warning under a laser's object (its own or a child's), or null.
    static LaserWindUp* FindOn(eng::GameObject* goLaser);

private:
    void ApplyFlicker();
    eng::Color m_cStart, m_cEnd;  // the template's bright colours
    float m_fShownAt = 0.0f;
    bool m_bShowing = false;
};

/// The switch-on rule every laser shares: the warning takes the last s_fDuration seconds of the
/// wait before a switch-on; a wait shorter than that is stretched to the full warning.
namespace LaserWindUpTiming {
/// Seconds from now until the warning starts.
constexpr float LeadBefore(float fWaitSeconds) {
    return fWaitSeconds > LaserWindUp::s_fDuration ? fWaitSeconds - LaserWindUp::s_fDuration : 0.0f;
}
}  // namespace LaserWindUpTiming
