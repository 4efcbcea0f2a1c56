#pragma once
// An on-screen button that acts as a gamepad button: while a finger that went down on it is
// held, the named action (every set's action of that name) reads pressed; lifting the finger
// releases it, as lifting a thumb off the pad's button would. The pause button holds "Pause".
//
//   { "type": "TouchButton", "m_sActionName": "Pause", "m_gcSprite": { "ref": "PauseButton" } }
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Player/TouchSprite.h"

class TouchButton : public eng::Component {
public:
    std::string m_sActionName = "Pause";
    eng::Ref<TouchSprite> m_gcSprite;

    /// The enable switch: a disabled button shows and feeds nothing.
    void SetButtonEnabled(bool bEnabled);
    bool IsButtonEnabled() const { return m_bButtonEnabled; }
    /// Shown with the rest of the touch controls.
    void SetControlsOn(bool bOn) { m_bControlsOn = bOn; }
    bool IsHeld() const { return m_bHeld; }
    TouchSprite* Sprite() const { return m_gcSprite.Get(); }

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(eng::Fields<TouchButton>& f);

private:
    bool m_bButtonEnabled = true;
    bool m_bControlsOn = true;
    bool m_bHeld = false;
};
