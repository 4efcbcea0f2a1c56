#pragma once
// A list of calls set in a file, such as a button's click handlers:
//   "onClick": [ {"target": "Canvas/MainMenu", "component": "MainMenu", "call": "OnPlay"},
//                {"target": "Canvas/Volume", "component": "UI_Settings", "call": "SetVolume", "arg": 0.5} ]
// Code may add listeners too. Calls whose target is gone are skipped.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Data/ComponentRegistry.h"

namespace eng {

class SceneEvent {
public:
    struct PersistentCall {
        Ref<Component> target;
        const OperationInfo* operation = nullptr;
        OpArg fixedArg;  // monostate: pass the invoker's value
    };

    /// Calls every persistent call then every code listener.
    void Invoke(const OpArg& value = {}) const;
    /// Adds a code listener; `owner` (may be null) gates it: skipped once the owner is gone.
    void AddListener(Component* owner, std::function<void(const OpArg&)> fn);
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t PersistentCount() const { return m_calls.size(); }
    size_t ListenerCount() const { return m_listeners.size(); }
    std::vector<PersistentCall>& Calls() { return m_calls; }

private:
    struct Listener {
        Ref<Component> owner;
        bool hasOwner;
        std::function<void(const OpArg&)> fn;
    };
    std::vector<PersistentCall> m_calls;
    std::vector<Listener> m_listeners;
};

template <>
struct FieldCodec<SceneEvent> {
    static const char* Expected() { return "a list of {\"target\", \"component\", \"call\", \"arg\"}"; }
    static bool Read(const Json& j, SceneEvent& out, LoadContext& ctx, std::string& error);
};

}  // namespace eng
