#pragma once
// What the action sets, their actions and the on-screen sticks need of the input system: a
// place on its lists while they live, an id for an action's name, and an action's value.
// The input system is the one registry; the parts know only this.
#include <string_view>

#include "Engine/Core/CurrentOf.h"

namespace eng {

class InputAction;
class InputActionSet;
class VirtualStick;

class InputRegistry : public CurrentOf<InputRegistry> {
protected:
    virtual ~InputRegistry() = default;

    virtual int InternName(std::string_view name) = 0;
    virtual void AddSet(InputActionSet* set) = 0;
    virtual void RemoveSet(InputActionSet* set) = 0;
    virtual void AddStick(VirtualStick* stick) = 0;
    virtual void RemoveStick(VirtualStick* stick) = 0;
    /// The action's value from injections, script and devices (before gating).
    virtual void Resolve(InputAction& a, bool resolveParts = true) = 0;

    friend class InputAction;
    friend class InputActionSet;
    friend class VirtualStick;
};

}  // namespace eng
