#pragma once
// One drawn part of the on-screen touch controls (a stick's ring or knob, the pause button):
// an idle colour, a pressed state that tints it, and the image that shows it. The touch
// controller sets the idle colour from the opacity setting; the stick or button sets the
// pressed state.
//
//   { "type": "TouchSprite", "m_IdleColor": [1, 1, 1, 0.6], "m_PressedTint": [0.7, 1, 1, 1] }
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIGraphic.h"

class TouchSprite : public eng::Component {
public:
    eng::Color m_IdleColor = eng::Color::White();
    /// Multiplies the idle colour while pressed, so a hidden control stays hidden.
    eng::Color m_PressedTint{0.7f, 1.0f, 1.0f, 1.0f};
    /// The image that draws this part; the one on the same object when not set.
    eng::Ref<eng::UIImage> m_gcSpriteRenderer;

    eng::Color GetIdleColor() const { return m_IdleColor; }
    void SetIdleColor(eng::Color c);
    bool IsPressed() const { return m_bPressed; }
    void SetPressed(bool bPressed);
    /// Shown or hidden (the touch controls switched on or off).
    void SetShown(bool bShown);
    bool IsShown() const { return m_bShown; }
    eng::UIImage* GetSpriteRenderer() const { return m_gcSpriteRenderer.Get(); }
    /// The colour drawn now.
    eng::Color CurrentColor() const { return m_bPressed ? m_IdleColor * m_PressedTint : m_IdleColor; }

    void OnCreate() override;

    static void Describe(eng::Fields<TouchSprite>& f);

private:
    void Apply();
    bool m_bPressed = false;
    bool m_bShown = true;
};
