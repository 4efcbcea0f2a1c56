/*
 * Packs a component's entity id into one word, generation in the high half as PhysicsSystem
 * unpacks it, and reads an object's layer so that it fits the layer masks.
 */
#include "Engine/Physics/PhysicsLinks.h"

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

namespace eng {

uint64_t PhysicsLinks::UserDataOf(const Component& c) {
    EntityId id = c.Id();
    return (uint64_t(id.generation) << 32) | id.index;
}

int PhysicsLinks::LayerOf(const GameObject& o) {
    if (o.layer >= 0 && o.layer < kPhysicsLayerCount) return o.layer;
    Log::Warning("Physics: object '" + o.Path() + "' has layer " + std::to_string(o.layer) +
                 ", outside 0..31; using layer 0");
    return 0;
}

}  // namespace eng
