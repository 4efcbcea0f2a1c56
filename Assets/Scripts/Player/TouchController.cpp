#include "Player/TouchController.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Canvas.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"

ENG_REGISTER_COMPONENT(TouchController)

TouchController* TouchController::Current() { return s_gcCurrent.Get(); }

bool TouchController::IsAnyControlBusy() {
    const TouchController* tc = Current();
    return tc && tc->IsAControlBusy();
}

void TouchController::OnCreate() { s_gcCurrent = this; }

void TouchController::OnDestroy() {
    if (s_gcCurrent.Get() == this) s_gcCurrent.Reset();
}

void TouchController::OnEnable() {
    Messenger::AddListener(Types::s_sOpacity_Message_Command, this, &TouchController::OpacityChanged);
    Messenger::AddListener(Types::s_sJoystick_Static_Message_Command, this,
                           &TouchController::JoystickStaticSettingChanged);
    Messenger::AddListener(Types::s_sLeft_Hand_Mode_Message_Command, this,
                           &TouchController::LeftHandModeSettingChanged);
}

void TouchController::OnDisable() {
    Messenger::RemoveListener(Types::s_sOpacity_Message_Command, this, &TouchController::OpacityChanged);
    Messenger::RemoveListener(Types::s_sJoystick_Static_Message_Command, this,
                              &TouchController::JoystickStaticSettingChanged);
    Messenger::RemoveListener(Types::s_sLeft_Hand_Mode_Message_Command, this,
                              &TouchController::LeftHandModeSettingChanged);
}

void TouchController::AddListeners() {
    if (!Messenger::DoesMessengerContainEventType(Types::s_sOpacity_Message_Command))
        Messenger::AddListener(Types::s_sOpacity_Message_Command, this, &TouchController::OpacityChanged);
    if (!Messenger::DoesMessengerContainEventType(Types::s_sJoystick_Static_Message_Command))
        Messenger::AddListener(Types::s_sJoystick_Static_Message_Command, this,
                               &TouchController::JoystickStaticSettingChanged);
    if (!Messenger::DoesMessengerContainEventType(Types::s_sLeft_Hand_Mode_Message_Command))
        Messenger::AddListener(Types::s_sLeft_Hand_Mode_Message_Command, this,
                               &TouchController::LeftHandModeSettingChanged);
}

void TouchController::RemoveListeners() {
    if (Messenger::DoesMessengerContainEventType(Types::s_sOpacity_Message_Command))
        Messenger::RemoveListener(Types::s_sOpacity_Message_Command, this, &TouchController::OpacityChanged);
    if (Messenger::DoesMessengerContainEventType(Types::s_sJoystick_Static_Message_Command))
        Messenger::RemoveListener(Types::s_sJoystick_Static_Message_Command, this,
                                  &TouchController::JoystickStaticSettingChanged);
    if (Messenger::DoesMessengerContainEventType(Types::s_sLeft_Hand_Mode_Message_Command))
        Messenger::RemoveListener(Types::s_sLeft_Hand_Mode_Message_Command, this,
                                  &TouchController::LeftHandModeSettingChanged);
}

void TouchController::OnStart() {
    if (eng::GameObject* dev = devMenuButton.Get()) dev->SetActive(false);
    // The in-game states switch the controls on.
    if (eng::InputSystem* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(false);
    m_State = TouchControlsState::_Idle;
    buttonColor = eng::Color::White();
    JoystickStaticSettingChanged();
    LeftHandModeSettingChanged();
    Messenger::Invoke(Types::s_sOpacity_Message_Command);
}

TouchStick* TouchController::StickFor(bool isLeftStick) const {
    return isLeftStick ? leftAnalogStick.Get() : rightAnalogStick.Get();
}

void TouchController::EnableNonFunctionalMode(bool isLeftStick) {
    if (TouchStick* s = StickFor(isLeftStick)) s->EnterNonFunctionalMode();
}

void TouchController::DisableNonFunctionalMode(bool isLeftStick) {
    if (TouchStick* s = StickFor(isLeftStick)) s->ExitNonFunctionalMode();
}

void TouchController::EnablePauseButton() {
    if (TouchButton* b = pauseButton.Get()) b->SetButtonEnabled(true);
}

void TouchController::DisablePauseButton() {
    if (TouchButton* b = pauseButton.Get()) b->SetButtonEnabled(false);
}

bool TouchController::IsAControlBusy() const {
    for (const eng::Ref<TouchStick>& s : touchControlsToCheckIfBusy)
        if (const TouchStick* stick = s.Get(); stick && stick->IsKnobPressed()) return true;
    return false;
}

void TouchController::LeftHandModeSettingChanged() {
    // Left-handed players move with the right thumb and fire with the left.
    const bool bLeftHand = GameGlobals::s_bLeftHandModeSetting;
    if (TouchStick* left = leftAnalogStick.Get())
        left->SetTargetStick(bLeftHand ? eng::PadStick::Right : eng::PadStick::Left);
    if (TouchStick* right = rightAnalogStick.Get())
        right->SetTargetStick(bLeftHand ? eng::PadStick::Left : eng::PadStick::Right);
}

void TouchController::JoystickStaticSettingChanged() {
    const bool bFloating = !GameGlobals::s_bJoystickStaticSetting;
    if (TouchStick* left = leftAnalogStick.Get()) left->SetSnapsToInitialTouch(bFloating);
    if (TouchStick* right = rightAnalogStick.Get()) right->SetSnapsToInitialTouch(bFloating);
}

void TouchController::OpacityChanged() {
    const float fOpacity = std::clamp(GameGlobals::s_fTouchControlOpacity, 0.0f, 1.0f);
    TouchStick* left = leftAnalogStick.Get();
    TouchStick* right = rightAnalogStick.Get();
    eng::Color c = left && left->Ring() ? left->Ring()->GetIdleColor() : movementControlColor;
    c.a = fOpacity;
    movementControlColor = c;
    for (TouchStick* stick : {left, right}) {
        if (!stick) continue;
        if (TouchSprite* ring = stick->Ring()) ring->SetIdleColor(movementControlColor);
        if (TouchSprite* knob = stick->Knob()) knob->SetIdleColor(movementControlColor);
    }
    maxAlpha = fOpacity;
    if (maxAlpha == 0.0f) {
        maxAlpha = s_fMinButtonAlpha;
        movementControlColor.a = s_fMinButtonAlpha;
    }
    if (TouchButton* button = pauseButton.Get())
        if (TouchSprite* sprite = button->Sprite()) {
            eng::Color idle = movementControlColor;
            idle.a = maxAlpha;
            sprite->SetIdleColor(idle);
        }
    buttonColor.a = maxAlpha;
}

void TouchController::ApplyButtonColor() {
    if (TouchButton* button = pauseButton.Get())
        if (TouchSprite* sprite = button->Sprite()) sprite->SetIdleColor(buttonColor);
}

bool TouchController::ShouldShow() const {
    const eng::InputSystem* input = eng::InputSystem::Current();
    return m_bPreviewing || m_bStickUsed || (input && input->Touch().FingerSeen());
}

void TouchController::OnFrame() {
    for (const eng::Ref<TouchStick>& s : {leftAnalogStick, rightAnalogStick})
        if (const TouchStick* stick = s.Get(); stick && stick->IsKnobPressed() && !stick->IsNonFunctional())
            m_bStickUsed = true;
    if (auto* canvas = GetComponent<eng::Canvas>()) canvas->SetEnabled(ShouldShow());
    // Real frame time: the fade runs on while the game is paused.
    const float fStep = buttonFadeSpeed * eng::World::Current().time().unscaledDeltaTime;
    const TouchStick* left = leftAnalogStick.Get();
    if (TouchButton* button = pauseButton.Get()) button->SetControlsOn(left ? left->IsControlOn() : true);
    if (IsAControlBusy()) {
        m_State = TouchControlsState::_FadeOut;
        if (buttonColor.a > 0.0f) {
            buttonColor.a = std::max(0.0f, buttonColor.a - fStep);
            ApplyButtonColor();
        } else {
            m_State = TouchControlsState::_Idle;
        }
    } else {
        m_State = TouchControlsState::_FadeIn;
        if (buttonColor.a < maxAlpha) {
            buttonColor.a = std::min(maxAlpha, buttonColor.a + fStep);
            ApplyButtonColor();
        } else {
            m_State = TouchControlsState::_Idle;
        }
    }
}

void TouchController::Describe(eng::Fields<TouchController>& f) {
    f.Field("leftAnalogStick", &TouchController::leftAnalogStick);
    f.Field("rightAnalogStick", &TouchController::rightAnalogStick);
    f.Field("pauseButton", &TouchController::pauseButton);
    f.Field("devMenuButton", &TouchController::devMenuButton);
    f.Field("touchControlsToCheckIfBusy", &TouchController::touchControlsToCheckIfBusy);
    f.Field("buttonFadeSpeed", &TouchController::buttonFadeSpeed, eng::Range(-1000, 1000));
    f.Field("buttonColor", &TouchController::buttonColor);
    f.Field("movementControlColor", &TouchController::movementControlColor);
    f.Field("maxAlpha", &TouchController::maxAlpha, eng::Range(0, 1));
    // The settings screen wires these to its open and close.
    f.Operation("EnablePauseButton", &TouchController::EnablePauseButton);
    f.Operation("DisablePauseButton", &TouchController::DisablePauseButton);
    f.Operation("AddListeners", &TouchController::AddListeners);
    f.Operation("RemoveListeners", &TouchController::RemoveListeners);
    f.Operation("EnableNonFunctionalMode", &TouchController::EnableNonFunctionalMode);
    f.Operation("DisableNonFunctionalMode", &TouchController::DisableNonFunctionalMode);
}
