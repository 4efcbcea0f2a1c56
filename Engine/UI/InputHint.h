#pragma once
// A hint line that names the controls of the device the player is using: the keys (and the
// mouse) on a keyboard, the buttons on a pad, taps on a touch screen. It writes the UIText on
// its own object when enabled and whenever the device in use changes. An empty touch text
// shows the keyboard's.
//
//   { "type": "InputHint", "keyboard": "ENTER: SELECT    ESC: BACK",
//     "gamepad": "A: SELECT    B: BACK", "touch": "TAP TO SELECT" }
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

    /// The words for `device`.
    std::string_view TextFor(PlayerDevice device) const;

    void OnEnable() override { Apply(); }
    void OnFrame() override { Apply(); }

    static void Describe(Fields<InputHint>& f);

private:
    void Apply();
};

}  // namespace eng
