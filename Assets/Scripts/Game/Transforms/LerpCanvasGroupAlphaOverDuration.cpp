#include "Game/Transforms/LerpCanvasGroupAlphaOverDuration.h"

#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(LerpCanvasGroupAlphaOverDuration)

void LerpCanvasGroupAlphaOverDuration::Describe(eng::Fields<LerpCanvasGroupAlphaOverDuration>& f) {
    auto base = f.As<LerpSpriteAlphaOverDuration>();
    LerpSpriteAlphaOverDuration::Describe(base);
}

void LerpCanvasGroupAlphaOverDuration::Initialise() {
    m_gcCanvasGroup = GetComponent<eng::CanvasGroup>();
    if (eng::CanvasGroup* g = m_gcCanvasGroup.Get()) g->alpha = m_fStartAlpha;
    else
        GAssert::Assert(false, "No canvas group on " + gameObject()->name, __LINE__, __func__,
                        "Assets/Scripts/Game/Transforms/LerpCanvasGroupAlphaOverDuration");
    m_fEventTime = Now();
}

void LerpCanvasGroupAlphaOverDuration::ApplyAlpha(float fAlpha) {
    if (eng::CanvasGroup* g = m_gcCanvasGroup.Get()) g->alpha = fAlpha;
}
