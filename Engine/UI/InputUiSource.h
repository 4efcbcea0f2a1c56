#pragma once
// The UI's input from the engine's input system: the built-in "UI" action set (Navigate
// steps with auto-repeat, Submit, Cancel) and one pointer, a finger or the mouse, in
// reference pixels. The first finger down is followed until it lifts; without a finger the
// mouse hovers.
#include <cstdint>

#include "Engine/UI/UiTypes.h"

namespace eng {

class InputSystem;

class InputUiSource : public UiInputSource {
public:
    explicit InputUiSource(InputSystem& input) : m_input(input) {}
    void Poll(UiInputFrame& out) override;

private:
    InputSystem& m_input;
    bool m_tracking = false;
    int64_t m_trackedId = 0;
};

}  // namespace eng
