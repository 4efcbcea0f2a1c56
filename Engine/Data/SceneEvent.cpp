/*
 * Fires an event's handlers and reads the ones set in a file from JSON. Reading has two phases:
 * the class and operation of a call are looked up at once, while finding its target object is
 * deferred until the load context can resolve paths. Until that second step has run, a call has no
 * target and Invoke passes over it. File calls run before code listeners, and both lists run in
 * their stored order.
 */
#include "Engine/Data/SceneEvent.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentLookup.h"

namespace eng {

void SceneEvent::Invoke(const OpArg& value) const {
    for (const PersistentCall& call : m_calls) {
        Component* c = call.target.Get();
        if (!c || !call.operation) continue;
        // A fixed "arg" wins over the invoker's value: with 0.5 in the file, the operation gets
        // 0.5 whatever Invoke was given.
        call.operation->call(c, std::holds_alternative<std::monostate>(call.fixedArg) ? value : call.fixedArg);
    }
    // Index loop: a listener may add listeners.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        const Listener& l = m_listeners[i];
        if (l.hasOwner && !l.owner) continue;
        // Calls a copy: a listener that adds another can make the vector reallocate, which would
        // destroy the function while it runs and leave l dangling.
        auto fn = l.fn;
        fn(value);
    }
}

// hasOwner tells apart two cases that both leave the Ref empty: no owner was given, so nothing
// gates the listener, or the owner is gone, so it is skipped.
void SceneEvent::AddListener(Component* owner, std::function<void(const OpArg&)> fn) {
    m_listeners.push_back({Ref<Component>(owner), owner != nullptr, std::move(fn)});
}

bool FieldCodec<SceneEvent>::Read(const Json& j, SceneEvent& out, LoadContext& ctx, std::string& error) {
    if (!j.is_array()) {
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
    out.Calls().clear();
    // Sized once, up front: the deferred steps below keep pointers to these elements, so the list
    // must not grow or be cleared before they have run.
    out.Calls().resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string where = "call " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("target") || !e.contains("component") || !e.contains("call") ||
            !e["target"].is_string() || !e["component"].is_string() || !e["call"].is_string()) {
            error = where + "expected {\"target\": path, \"component\": class, \"call\": operation}";
            return false;
        }
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "call" && it.key() != "arg") {
                error = where + "unknown key '" + it.key() + "' (a call has target, component, call and arg)";
                return false;
            }
        const ComponentType* type = ctx.FindType(e["component"].get<std::string>());
        if (!type) {
            error = where + "unknown component class '" + e["component"].get<std::string>() + "'";
            return false;
        }
        const OperationInfo* op = type->FindOperation(e["call"].get<std::string>());
        if (!op) {
            error = where + "class '" + type->name + "' has no operation '" + e["call"].get<std::string>() + "'";
            return false;
        }
        SceneEvent::PersistentCall& call = out.Calls()[i];
        call.operation = op;
        if (e.contains("arg")) {
            const Json& a = e["arg"];
            std::string why;
            if (a.is_number() && !CheckNumber(a.get<double>(), why)) {
                error = where + "\"arg\": " + why;
                return false;
            }
            // Integers are tested before numbers in general, as is_number() is true for both: 2 is
            // stored as an int, 2.0 as a float.
            if (a.is_boolean()) call.fixedArg = a.get<bool>();
            else if (a.is_number_integer()) call.fixedArg = static_cast<int>(a.get<int64_t>());
            else if (a.is_number()) call.fixedArg = a.get<float>();
            else if (a.is_string()) call.fixedArg = a.get<std::string>();
            else {
                error = where + "\"arg\" must be a number, true/false or a text";
                return false;
            }
        }
        std::string path = e["target"].get<std::string>();
        SceneEvent::PersistentCall* slot = &call;
        // The target may be listed further down the file and not exist yet. The lambda outlives
        // this pass of the loop, so it holds its own copies of path and where.
        ctx.Defer([path, type, slot, where](LoadContext& c, std::string& err) {
            GameObject* o = c.ResolvePath(path);
            if (!o) {
                err = where + "no object at path '" + path + "' in this file";
                return false;
            }
            if (Component* target = FirstComponentOfType(*o, *type)) {
                slot->target = target;
                return true;
            }
            err = where + "object '" + path + "' has no component '" + type->name + "'";
            return false;
        });
    }
    return true;
}

}  // namespace eng
