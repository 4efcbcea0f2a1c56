#pragma once
// Applies the player's touch settings to the on-screen controls (two sticks and the pause
// button), fades the pause button out while a stick is held, tells the game whether a stick is
// in use (pausing is refused then), and switches the sticks into a display-only mode while the
// settings screen shows them. Lives with the game instance for the whole run, on the root of
// the UI_TouchController template.
//
// Settings come from GameGlobals (opacity, static sticks, left-hand mode); the three settings
// events tell it when one changed.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Player/TouchButton.h"
#include "Player/TouchStick.h"

class TouchController : public eng::Component {
public:
    enum class TouchControlsState : int32_t { _Idle = 0, _FadeIn = 1, _FadeOut = 2 };

    /// The pause button never fades below this at opacity 0, so it can always be found.
    static constexpr float s_fMinButtonAlpha = 0.1f;

    eng::Ref<TouchStick> leftAnalogStick;
    eng::Ref<TouchStick> rightAnalogStick;
    eng::Ref<TouchButton> pauseButton;
    eng::Ref<eng::GameObject> devMenuButton;
    std::vector<eng::Ref<TouchStick>> touchControlsToCheckIfBusy;
    TouchControlsState m_State = TouchControlsState::_Idle;
    eng::Color buttonColor = eng::Color::White();
    eng::Color movementControlColor = eng::Color::White();
    float buttonFadeSpeed = 2.5f;  // alpha per second of real time
    float maxAlpha = 1.0f;

    /// A thumb holds one of the sticks that count as busy.
    bool IsAControlBusy() const;
    void EnableNonFunctionalMode(bool isLeftStick);
    void DisableNonFunctionalMode(bool isLeftStick);
    void EnablePauseButton();
    void DisablePauseButton();
    /// Listens to each settings event the bus has no entry for yet.
    void AddListeners();
    /// Stops listening to each settings event the bus has an entry for.
    void RemoveListeners();

    // Settings responders.
    void OpacityChanged();
    void JoystickStaticSettingChanged();
    void LeftHandModeSettingChanged();

    /// The settings screen shows the controls as a preview, touch screen or not.
    void SetPreviewing(bool bPreviewing) { m_bPreviewing = bPreviewing; }
    /// Drawn once a finger has touched the screen or the mouse, acting as a finger, has held
    /// a stick in play, and while previewed: a keyboard or gamepad player never sees sticks
    /// they do not use.
    bool ShouldShow() const;

    /// The touch controller of this run, or null.
    static TouchController* Current();
    /// The busy test for the game rules: false when there are no touch controls.
    static bool IsAnyControlBusy();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<TouchController>& f);

private:
    TouchStick* StickFor(bool isLeftStick) const;
    void ApplyButtonColor();
    inline static eng::Ref<TouchController> s_gcCurrent;
    bool m_bPreviewing = false;
    bool m_bStickUsed = false;  // a finger or the mouse has driven a stick in play
};
