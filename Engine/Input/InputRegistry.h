#pragma once
// What the action sets, their actions and the on-screen sticks need of the input system: a
// place on its lists while they live, an id for an action's name, and an action's value.
// The input system is the one registry; the parts know only this.
#include <string_view>

namespace eng {

class InputAction;
class InputActionSet;
class VirtualStick;

class InputRegistry {
public:
    /// The registry of this run (the input system constructed last and still alive), or null.
    static InputRegistry* Current() { return s_current; }

protected:
    InputRegistry() = default;
    virtual ~InputRegistry() = default;
    InputRegistry(const InputRegistry&) = delete;
    InputRegistry& operator=(const InputRegistry&) = delete;
    /// The input system as it is made, and null as it goes (when it was the current one).
    static void SetCurrent(InputRegistry* registry) { s_current = registry; }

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

private:
    inline static InputRegistry* s_current = nullptr;
};

}  // namespace eng
