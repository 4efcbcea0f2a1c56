/*
 * Looks up registered component types by name, makes components from them and runs their
 * operations. Types enter one name-keyed map through Add and are never removed, so pointers handed
 * out stay good as long as the registry. Create and Call both rest on that map, but Call first
 * tries the type the component already carries.
 */
#include "Engine/Data/ComponentRegistry.h"

#include "Engine/Core/Log.h"

namespace eng {

const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
    // Built on first use, so registrations that run as static initialisers in other .cpp files
    // find it ready whatever their order.
    static ComponentRegistry r;
    return r;
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> t) {
    auto& slot = m_types[t->name];
    if (slot) Log::Warning("ComponentRegistry: '" + t->name + "' registered twice; keeping the first");
    else slot = std::move(t);
    // After a duplicate this is the first type; the rejected one is freed on return.
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const ComponentType* t = Find(name);
    return t ? t->create() : nullptr;
}

bool ComponentRegistry::Call(Component* c, std::string_view operation, const OpArg& arg) const {
    if (!c) return false;
    const ComponentType* t = c->Type();
    if (!t) {
        // Made in code rather than through the registry: find the most specific type that has
        // this operation.
        for (auto& [name, type] : m_types)
            if (type->isInstance(c) && type->FindOperation(operation)) {
                t = type.get();
                break;
            }
    }
    const OperationInfo* op = t ? t->FindOperation(operation) : nullptr;
    if (!op) return false;
    // True means the operation was called, not that the argument fitted: text passed to an int
    // operation arrives as 0.
    op->call(c, arg);
    return true;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, t] : m_types) out.push_back(name);
    return out;
}

}  // namespace eng
