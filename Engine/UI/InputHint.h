#pragma once
// A hint line that names the controls of the device the player is using: the keys (and the
// mouse) on a keyboard, the buttons on a pad, taps on a touch screen. It writes the UIText on
// its own object when enabled and whenever the device in use changes. An empty touch text
// shows the keyboard's.
//
//   { "type": "InputHint", "keyboard": "ENTER: SELECT    ESC: BACK",
//     "gamepad": "A: SELECT    B: BACK", "touch": "TAP TO SELECT" }
//
// "{Action Name}" in a text stands for the control the player has bound to that action on
// that device, as the game's namer spells it ("{Confirm}: NEXT"); with no namer, or one that
// does not know the action, the braces stay as written.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Input/InputDevices.h"

namespace eng {

template <class T>
class Fields;

class InputHint : public Component {
public:
    std::string keyboard;
    std::string gamepad;
    std::string touch;

    using Namer = std::function<std::string(std::string_view action, PlayerDevice device)>;
    /// Who names the bound controls; null for none.
    static void SetNamer(Namer namer);
    /// The bound controls changed: every hint writes its words again.
    static void NamesChanged() { ++s_namesGeneration; }

    /// The words for `device`, as written (before the names go in).
    std::string_view TextFor(PlayerDevice device) const;
    /// `text` with every "{Action}" replaced by the namer's name for it.
    static std::string WithNames(std::string_view text, PlayerDevice device);

    void OnEnable() override { Apply(); }
    void OnFrame() override { Apply(); }

    static void Describe(Fields<InputHint>& f);

private:
    void Apply();

    inline static Namer s_namer;
    inline static uint32_t s_namesGeneration = 0;
    // The last words with names put in, rebuilt when the device or the names change.
    std::string m_namedFrom, m_named;
    PlayerDevice m_namedDevice = PlayerDevice::Keyboard;
    uint32_t m_namedGeneration = UINT32_MAX;
};

}  // namespace eng
