/*
 * Owns a group of actions, keeps the group registered with an input registry from construction to
 * destruction, and stores its bindings as text. Enabling and disabling work through each action's
 * Silence and Prime, so the group decides when listening starts and the action decides what a held
 * control means. Loading first parses the whole text into a local list and touches the actions
 * only when all of it has been read.
 */
#include "Engine/Input/InputActionSet.h"

#include "Engine/Core/Log.h"
#include "Engine/Input/InputRegistry.h"

namespace eng {
namespace {

constexpr std::string_view kBindingsVersion = "v1";

}  // namespace

InputActionSet::InputActionSet(std::string name) : InputActionSet(std::move(name), InputRegistry::Current()) {}

// The registry may be null: the set is then not registered, its actions get the name id -1, and
// Prime returns without doing anything.
InputActionSet::InputActionSet(std::string name, InputRegistry* system) : m_name(std::move(name)), m_system(system) {
    if (m_system) m_system->AddSet(this);
}

InputActionSet::~InputActionSet() {
    if (m_system) m_system->RemoveSet(this);
}

InputAction& InputActionSet::Add(std::string name, InputActionKind kind) {
    // The id is taken before the name is moved into the action below.
    const int id = m_system ? m_system->InternName(name) : -1;
    // The constructor is private to InputAction's friends, so std::make_unique could not call it.
    // Holding actions by pointer keeps the returned references valid when the vector grows.
    m_actions.push_back(std::unique_ptr<InputAction>(new InputAction(this, std::move(name), kind, id)));
    InputAction& a = *m_actions.back();
    a.Prime();
    return a;
}

InputAction& InputActionSet::AddButton(std::string name) { return Add(std::move(name), InputActionKind::Button); }
InputAction& InputActionSet::AddTwoAxis(std::string name) { return Add(std::move(name), InputActionKind::TwoAxis); }

InputAction* InputActionSet::Find(std::string_view name) const {
    for (auto& a : m_actions)
        if (a->Name() == name) return a.get();
    return nullptr;
}

void InputActionSet::Enable() {
    if (m_enabled) return;
    // Set before the loop, because Prime returns at once for a disabled set.
    m_enabled = true;
    for (auto& a : m_actions) {
        // Clearing m_pressed first lets Prime see a held button as not yet read, and so make it
        // wait for release.
        a->Silence();
        a->Prime();
    }
}

void InputActionSet::Disable() {
    if (!m_enabled) return;
    m_enabled = false;
    for (auto& a : m_actions) {
        a->Silence();
        // Dropped so that the next Enable judges afresh; a leftover wait would stop Prime from
        // reading a held two-axis value at once.
        a->m_waitForRelease = false;
    }
}

void InputActionSet::ClearUntilRelease() {
    for (auto& a : m_actions) a->ClearUntilRelease();
}

void InputActionSet::ClearAllBindings() {
    for (auto& a : m_actions) a->ClearBindings();
}

std::string InputActionSet::SaveBindings() const {
    std::string out(kBindingsVersion);
    for (auto& a : m_actions) {
        out += ';';
        // An action without bindings is still written, as "Name=", and loading that entry empties
        // its bindings.
        out += EscapeBindingName(a->Name());
        out += '=';
        for (size_t i = 0; i < a->Bindings().size(); ++i) {
            if (i) out += ',';
            out += FormatBinding(a->Bindings()[i]);
        }
    }
    return out;
}

bool InputActionSet::LoadBindings(std::string_view text) {
    if (text.empty()) return false;
    std::string reason;
    struct Entry {
        InputAction* action;
        std::vector<InputBinding> bindings;
    };
    // Results wait here until the whole text has parsed, so an error in the last entry leaves the
    // first action unchanged too.
    std::vector<Entry> entries;

    auto parse = [&]() -> bool {
        size_t semi = text.find(';');
        // Without a semicolon the whole text is compared, so a bare "v1" loads successfully and
        // changes nothing.
        if (text.substr(0, semi) != kBindingsVersion) {
            reason = "unknown format \"" + std::string(text.substr(0, std::min<size_t>(semi, 12))) + "\"";
            return false;
        }
        std::string_view rest = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
        while (!rest.empty()) {
            size_t end = rest.find(';');
            std::string_view entry = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            // The first '=' ends the name, since one inside a name is stored as %3D.
            size_t eq = entry.find('=');
            std::string name;
            if (eq == std::string_view::npos || !UnescapeBindingName(entry.substr(0, eq), name)) {
                reason = "cannot read \"" + std::string(entry.substr(0, 40)) + "\"";
                return false;
            }
            InputAction* action = Find(name);
            if (!action) {
                reason = "no action \"" + name + "\"";
                return false;
            }
            for (const Entry& e : entries)
                if (e.action == action) {
                    reason = "action \"" + name + "\" appears twice";
                    return false;
                }
            Entry parsed{action, {}};
            std::string_view list = entry.substr(eq + 1);
            while (!list.empty()) {
                size_t comma = list.find(',');
                std::string_view one = list.substr(0, comma);
                list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
                InputBinding b;
                if (!ParseBinding(one, b)) {
                    reason = "unknown control \"" + std::string(one.substr(0, 40)) + "\" for \"" + name + "\"";
                    return false;
                }
                // A composite yields two axes, which a button cannot take.
                if (b.composite && action->Kind() != InputActionKind::TwoAxis) {
                    reason = "composite \"" + std::string(one.substr(0, 40)) + "\" on button \"" + name + "\"";
                    return false;
                }
                parsed.bindings.push_back(b);
            }
            entries.push_back(std::move(parsed));
        }
        return true;
    };

    if (!parse()) {
        Log::Warning("Input: cannot load the bindings of \"" + m_name + "\" (" + reason +
                     "); keeping the current ones");
        return false;
    }
    for (Entry& e : entries) {
        // Replacing the list in one go primes the action once, after all its bindings are in
        // place; AddBinding would prime it after each one.
        e.action->m_bindings = std::move(e.bindings);
        e.action->BindingsChanged();
    }
    return true;
}

}  // namespace eng
