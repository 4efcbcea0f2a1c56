#include "Game/Transforms/LerpSpriteAlphaOverDuration.h"

#include "Engine/Core/World.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/Easing.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(LerpSpriteAlphaOverDuration)

void LerpSpriteAlphaOverDuration::Describe(eng::Fields<LerpSpriteAlphaOverDuration>& f) {
    f.Field("m_fSecondsDelayBeforeStarting", &LerpSpriteAlphaOverDuration::m_fSecondsDelayBeforeStarting,
            eng::Range(0, 100000));
    f.Field("m_fStartAlpha", &LerpSpriteAlphaOverDuration::m_fStartAlpha, eng::Range(0, 1));
    f.Field("m_fEndAlpha", &LerpSpriteAlphaOverDuration::m_fEndAlpha, eng::Range(0, 1));
    f.Field("m_fDurationInSeconds", &LerpSpriteAlphaOverDuration::m_fDurationInSeconds, eng::Range(0, 100000));
    f.Field("m_iEasingType", &LerpSpriteAlphaOverDuration::m_iEasingType);
    f.Field("m_iEasingEnds", &LerpSpriteAlphaOverDuration::m_iEasingEnds);
}

float LerpSpriteAlphaOverDuration::Now() const { return MoverContext::GameTime(); }

void LerpSpriteAlphaOverDuration::OnStart() {
    m_fEventTime = Now();
    if (m_fSecondsDelayBeforeStarting > 0.0f) m_bIsUpdating = false;
    else Initialise();
}

void LerpSpriteAlphaOverDuration::Initialise() {
    m_gcRenderer = GetComponent<eng::SpriteRenderer>();
    if (eng::SpriteRenderer* r = m_gcRenderer.Get()) {
        m_vColour = r->color;
        m_vColour.a = m_fStartAlpha;
        r->SetColor(m_vColour);
    } else {
        GAssert::Assert(false, "No sprite renderer on " + gameObject()->name, __LINE__, __func__,
                        "Assets/Scripts/Game/Transforms/LerpSpriteAlphaOverDuration");
    }
    m_fEventTime = Now();
}

void LerpSpriteAlphaOverDuration::ApplyAlpha(float fAlpha) {
    m_vColour.a = fAlpha;
    if (eng::SpriteRenderer* r = m_gcRenderer.Get()) r->SetAlpha(fAlpha);
}

void LerpSpriteAlphaOverDuration::OnFrame() {
    if (!m_bIsUpdating) {
        if (Now() - m_fEventTime <= m_fSecondsDelayBeforeStarting) return;
        m_bIsUpdating = true;
        Initialise();
    }
    const float t = m_fDurationInSeconds > 0.0f ? (Now() - m_fEventTime) / m_fDurationInSeconds : 1.0f;
    // The curves fold back past t = 1; clamping the step first lands the last frame exactly
    // on the end value.
    ApplyAlpha(eng::Lerp(m_fStartAlpha, m_fEndAlpha,
                         eng::Clamp01(Easing::Ease(eng::Clamp01(t), m_iEasingType, m_iEasingEnds))));
    if (t >= 1.0f && eng::World::HasCurrent()) eng::World::Current().Destroy(this);
}
