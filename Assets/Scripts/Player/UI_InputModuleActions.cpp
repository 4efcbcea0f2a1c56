#include "Player/UI_InputModuleActions.h"

using eng::InputControl;
using eng::PadStick;

InputModuleActions::InputModuleActions() : eng::InputActionSet(std::string(s_sSetName)) {
    Submit = &AddButton("Submit");
    Submit->AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_A))
        .AddBinding(InputControl::Key(SDL_SCANCODE_SPACE))
        .AddBinding(InputControl::Key(SDL_SCANCODE_RETURN));
    Cancel = &AddButton("Cancel");
    Cancel->AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_B))
        .AddBinding(InputControl::Key(SDL_SCANCODE_ESCAPE));
    Left = &AddButton("Move Left");
    Left->AddBinding(InputControl::StickLeft(PadStick::Left))
        .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT))
        .AddBinding(InputControl::Key(SDL_SCANCODE_LEFT));
    Right = &AddButton("Move Right");
    Right->AddBinding(InputControl::StickRight(PadStick::Left))
        .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
        .AddBinding(InputControl::Key(SDL_SCANCODE_RIGHT));
    Up = &AddButton("Move Up");
    Up->AddBinding(InputControl::StickUp(PadStick::Left))
        .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_UP))
        .AddBinding(InputControl::Key(SDL_SCANCODE_UP));
    Down = &AddButton("Move Down");
    Down->AddBinding(InputControl::StickDown(PadStick::Left))
        .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        .AddBinding(InputControl::Key(SDL_SCANCODE_DOWN));
    Move = &AddTwoAxis("Move");
    Move->SetParts(Left, Right, Down, Up);
}

void UI_InputModuleActions::OnEnable() {
    if (!actions) actions = std::make_unique<InputModuleActions>();
}

bool UI_InputModuleActions::AnyActionButtonPressed() const {
    return actions && (actions->Submit->WasPressedThisFrame() || actions->Cancel->WasPressedThisFrame());
}

ENG_REGISTER_COMPONENT(UI_InputModuleActions)
