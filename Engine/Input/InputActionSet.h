#pragma once
// A named group of actions the game reads together (the player's actions, a menu's actions).
// A set registers with the input system that is current when it is made and is latched by it
// every frame; it starts enabled. Several sets may hold actions of the same name (every
// screen makes its own copy of the player's set): scripted input addresses them all by name.
//
// Bindings as text, for the preferences store:
//   v1;Move Left=key:A,pad:leftx-,pad:dpleft;Move=stick:left,comp:key:A/key:D/key:S/key:W
// Every action of the set appears once in order, with its bindings in the form of
// InputControl.h. Loading replaces the bindings of the actions it names; text that does not
// read (wrong version, unknown action, unknown control) changes nothing and logs one warning.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/InputAction.h"

namespace eng {

class InputRegistry;

class InputActionSet {
public:
    explicit InputActionSet(std::string name);
    InputActionSet(std::string name, InputRegistry* system);
    virtual ~InputActionSet();
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    const std::string& Name() const { return m_name; }
    InputRegistry* System() const { return m_system; }

    InputAction& AddButton(std::string name);
    InputAction& AddTwoAxis(std::string name);
    /// First action of this name, or null.
    InputAction* Find(std::string_view name) const;
    size_t ActionCount() const { return m_actions.size(); }
    InputAction& ActionAt(size_t i) const { return *m_actions[i]; }

    /// Enabling starts listening afresh (held controls wait for release); a disabled set
    /// reads as nothing, with no release reported.
    void Enable();
    void Disable();
    bool IsEnabled() const { return m_enabled; }
    void ClearUntilRelease();
    void ClearAllBindings();

    std::string SaveBindings() const;
    /// False, keeping the current bindings, when the text does not read (one warning) or is
    /// empty (nothing stored yet; no warning).
    bool LoadBindings(std::string_view text);

private:
    friend class InputSystem;
    InputAction& Add(std::string name, InputActionKind kind);

    std::string m_name;
    InputRegistry* m_system;
    bool m_enabled = true;
    std::vector<std::unique_ptr<InputAction>> m_actions;
};

}  // namespace eng
