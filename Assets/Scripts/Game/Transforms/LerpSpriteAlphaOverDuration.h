#pragma once
// Fades a sprite from one opacity to another over a duration of game time, after an
// optional wait, along an easing curve; the component removes itself when the fade is done
// (the object stays, at the final opacity). During the wait the sprite keeps its own alpha.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Global/Core/Types.h"

class LerpSpriteAlphaOverDuration : public eng::Component {
public:
    float m_fSecondsDelayBeforeStarting = 0.0f;
    float m_fStartAlpha = 0.0f;
    float m_fEndAlpha = 1.0f;
    float m_fDurationInSeconds = 1.5f;
    EEasingType m_iEasingType = EEasingType::Quartic;
    EEasingEnds m_iEasingEnds = EEasingEnds::_InOut;
    eng::Ref<eng::SpriteRenderer> m_gcRenderer;
    eng::Color m_vColour{};
    float m_fEventTime = 0.0f;
    bool m_bIsUpdating = true;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<LerpSpriteAlphaOverDuration>& f);

protected:
    /// The clock the fade runs on (game time here).
    virtual float Now() const;
    /// Finds what it fades, sets the start alpha and restarts the clock.
    virtual void Initialise();
    virtual void ApplyAlpha(float fAlpha);
};
