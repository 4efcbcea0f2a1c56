#pragma once
// A breathing shade on a UI image: its alpha follows the mean of two sine waves at different
// speeds, peaking at m_fMaxAlpha, on the UI clock so it keeps breathing while paused.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIGraphic.h"

class UI_BounceImageAlpha : public eng::Component {
public:
    float m_fSine1Speed = 1.0f;  // radians per second
    float m_fSine2Speed = 0.5f;
    float m_fMaxAlpha = 0.17f;
    eng::Ref<eng::UIImage> m_gcImage;
    eng::Color m_vColour = eng::Color::Black();
    float m_fAngle1 = 0.0f;
    float m_fAngle2 = 0.0f;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<UI_BounceImageAlpha>& f);
};
