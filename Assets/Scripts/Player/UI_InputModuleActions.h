#pragma once
// The menu-navigation action set: Submit, Cancel and the four move directions with their
// two-axis Move. Made when the component becomes active and destroyed when it is disabled.
//
// The engine's UI reads its own built-in "UI" set, bound to the same keys and pad controls,
// so there is no input module to hand these to; screens use this set to ask whether a UI
// button was pressed.
#include <memory>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Input/InputActionSet.h"

class InputModuleActions : public eng::InputActionSet {
public:
    static constexpr std::string_view s_sSetName = "InputModuleActions";
    InputModuleActions();

    eng::InputAction* Submit = nullptr;
    eng::InputAction* Cancel = nullptr;
    eng::InputAction* Left = nullptr;
    eng::InputAction* Right = nullptr;
    eng::InputAction* Up = nullptr;
    eng::InputAction* Down = nullptr;
    eng::InputAction* Move = nullptr;
};

class UI_InputModuleActions : public eng::Component {
public:
    std::unique_ptr<InputModuleActions> actions;

    void OnEnable() override;
    void OnDisable() override { actions.reset(); }
    void OnDestroy() override { actions.reset(); }

    /// Submit or Cancel pressed this frame.
    bool AnyActionButtonPressed() const;
};
