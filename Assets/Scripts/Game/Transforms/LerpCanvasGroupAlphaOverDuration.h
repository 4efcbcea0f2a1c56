#pragma once
// The sprite fade applied to a whole UI canvas group, on the game clock.
#include "Engine/UI/CanvasGroup.h"
#include "Game/Transforms/LerpSpriteAlphaOverDuration.h"

class LerpCanvasGroupAlphaOverDuration : public LerpSpriteAlphaOverDuration {
public:
    eng::Ref<eng::CanvasGroup> m_gcCanvasGroup;

    static void Describe(eng::Fields<LerpCanvasGroupAlphaOverDuration>& f);

protected:
    void Initialise() override;
    void ApplyAlpha(float fAlpha) override;
};
