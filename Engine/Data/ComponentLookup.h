#pragma once
// Finding a component by its registered type, for code that knows the type only by name: scene
// files, event targets and the enemies' animation helpers.
#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentRegistry.h"

namespace eng {

/// The object's first live component of `type` or a subclass of it, or null. A component being
/// destroyed this frame is passed over.
inline Component* FirstComponentOfType(const GameObject& o, const ComponentType& type) {
    for (const auto& c : o.Components())
        if (c->IsAlive() && type.isInstance(c.get())) return c.get();
    return nullptr;
}

}  // namespace eng
