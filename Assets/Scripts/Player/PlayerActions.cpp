#include "Player/PlayerActions.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Player/ControlBindings.h"

using eng::InputControl;
using eng::PadStick;

PlayerActions::PlayerActions() : PlayerActions(eng::InputSystem::Current()) {}

PlayerActions::PlayerActions(eng::InputSystem* system) : eng::InputActionSet(std::string(s_sSetName), system) {
    Move_Left = &AddButton(std::string(s_sMoveLeft));
    Move_Right = &AddButton(std::string(s_sMoveRight));
    Move_Up = &AddButton(std::string(s_sMoveUp));
    Move_Down = &AddButton(std::string(s_sMoveDown));
    GE_Move = &AddTwoAxis(std::string(s_sMove));
    GE_Move->SetParts(Move_Left, Move_Right, Move_Down, Move_Up);
    Fire_Left = &AddButton(std::string(s_sFireLeft));
    Fire_Right = &AddButton(std::string(s_sFireRight));
    Fire_Up = &AddButton(std::string(s_sFireUp));
    Fire_Down = &AddButton(std::string(s_sFireDown));
    GE_Fire = &AddTwoAxis(std::string(s_sFire));
    GE_Fire->SetParts(Fire_Left, Fire_Right, Fire_Down, Fire_Up);
    // The game applies its own movement and firing dead zones to these two.
    GE_Move->SetDeadZone(0.0f, 1.0f);
    GE_Fire->SetDeadZone(0.0f, 1.0f);
    GE_Blink = &AddButton(std::string(s_sBlink));
    GE_Bomb = &AddButton(std::string(s_sBomb));
    UI_Pause = &AddButton(std::string(s_sPause));
    UI_Back = &AddButton(std::string(s_sBack));
    UI_Confirm = &AddButton(std::string(s_sConfirm));
    UI_DevMenu = &AddButton(std::string(s_sDevMenu));
    for (eng::InputAction* a : {UI_Pause, UI_Back, UI_Confirm}) a->SetRepeatDelays(s_fNoRepeatDelay, s_fNoRepeatDelay);
    SetDefaultBindings();
    if (system) {
        s_liveSets.push_back(this);
        ControlBindings::ApplyTo(*this);
    }
}

PlayerActions::~PlayerActions() { std::erase(s_liveSets, this); }

void PlayerActions::SetDefaultBindings() {
    eng::Log::Info("Setting input default bindings...");
    ClearAllBindings();
    auto bind = [](eng::InputAction* a, std::initializer_list<InputControl> controls) {
        for (const InputControl& c : controls) a->AddBinding(c);
    };
    bind(Move_Left, {InputControl::Key(SDL_SCANCODE_A), InputControl::StickLeft(PadStick::Left),
                     InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    bind(Move_Right, {InputControl::Key(SDL_SCANCODE_D), InputControl::StickRight(PadStick::Left),
                      InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
    bind(Move_Up, {InputControl::Key(SDL_SCANCODE_W), InputControl::StickUp(PadStick::Left),
                   InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_UP)});
    bind(Move_Down, {InputControl::Key(SDL_SCANCODE_S), InputControl::StickDown(PadStick::Left),
                     InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
    bind(Fire_Left, {InputControl::Key(SDL_SCANCODE_LEFT), InputControl::StickLeft(PadStick::Right)});
    bind(Fire_Right, {InputControl::Key(SDL_SCANCODE_RIGHT), InputControl::StickRight(PadStick::Right)});
    bind(Fire_Up, {InputControl::Key(SDL_SCANCODE_UP), InputControl::StickUp(PadStick::Right)});
    bind(Fire_Down, {InputControl::Key(SDL_SCANCODE_DOWN), InputControl::StickDown(PadStick::Right)});
    bind(GE_Blink, {InputControl::Key(SDL_SCANCODE_SPACE), InputControl::Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
    bind(GE_Bomb, {InputControl::Key(SDL_SCANCODE_E), InputControl::Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
    // The standard pad mapping has no separate pause button: Start and the top face button.
    bind(UI_Pause, {InputControl::Key(SDL_SCANCODE_ESCAPE), InputControl::Button(SDL_CONTROLLER_BUTTON_START),
                    InputControl::Button(SDL_CONTROLLER_BUTTON_Y)});
    bind(UI_Back, {InputControl::Key(SDL_SCANCODE_BACKSPACE), InputControl::Button(SDL_CONTROLLER_BUTTON_BACK),
                   InputControl::Button(SDL_CONTROLLER_BUTTON_B)});
    bind(UI_Confirm, {InputControl::Key(SDL_SCANCODE_RETURN), InputControl::Button(SDL_CONTROLLER_BUTTON_A)});
    // "Face button 5" is the pad's extra (share / capture) button.
    bind(UI_DevMenu,
         {InputControl::Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT), InputControl::Button(SDL_CONTROLLER_BUTTON_MISC1)});
}

void PlayerActions::SaveCurrentBindings() const {
    eng::PrefsStore& store = eng::PrefsStore::Global();
    store.SetString(s_sKEY_InputBindings, GetCurrentBindingsString());
    store.Save();
}
