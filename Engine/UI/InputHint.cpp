#include "Engine/UI/InputHint.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/UIGraphic.h"

namespace eng {

std::string_view InputHint::TextFor(PlayerDevice device) const {
    switch (device) {
        case PlayerDevice::Gamepad: return gamepad;
        case PlayerDevice::Touch: return touch.empty() ? keyboard : touch;
        case PlayerDevice::Keyboard: break;
    }
    return keyboard;
}

void InputHint::Apply() {
    const InputSystem* input = InputSystem::Current();
    const std::string_view words = TextFor(input ? input->LastDevice() : PlayerDevice::Keyboard);
    if (UIText* text = GetComponent<UIText>(); text && text->Text() != words) text->SetText(words);
}

void InputHint::Describe(Fields<InputHint>& f) {
    f.Field("keyboard", &InputHint::keyboard);
    f.Field("gamepad", &InputHint::gamepad);
    f.Field("touch", &InputHint::touch);
}

ENG_REGISTER_COMPONENT(InputHint)

}  // namespace eng
