#include "Engine/UI/InputHint.h"

#include <algorithm>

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

void InputHint::SetNamer(Namer namer) {
    s_namer = std::move(namer);
    NamesChanged();
}

std::string InputHint::WithNames(std::string_view text, PlayerDevice device) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out += text.substr(at, open - at);
        const std::string_view action = text.substr(open + 1, close - open - 1);
        const std::string name = s_namer ? s_namer(action, device) : std::string();
        out += name.empty() ? text.substr(open, close - open + 1) : std::string_view(name);
        at = close + 1;
    }
    out += text.substr(std::min(at, text.size()));
    return out;
}

void InputHint::Apply() {
    const InputSystem* input = InputSystem::Current();
    const PlayerDevice device = input ? input->LastDevice() : PlayerDevice::Keyboard;
    std::string_view words = TextFor(device);
    if (words.find('{') != std::string_view::npos) {
        if (m_namedGeneration != s_namesGeneration || m_namedDevice != device || m_namedFrom != words) {
            m_namedFrom = words;
            m_named = WithNames(words, device);
            m_namedDevice = device;
            m_namedGeneration = s_namesGeneration;
        }
        words = m_named;
    }
    if (UIText* text = GetComponent<UIText>(); text && text->Text() != words) text->SetText(words);
}

void InputHint::Describe(Fields<InputHint>& f) {
    f.Field("keyboard", &InputHint::keyboard);
    f.Field("gamepad", &InputHint::gamepad);
    f.Field("touch", &InputHint::touch);
}

ENG_REGISTER_COMPONENT(InputHint)

}  // namespace eng
