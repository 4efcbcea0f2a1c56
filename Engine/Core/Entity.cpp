#include "Engine/Core/Entity.h"

namespace eng {

Entity::Entity() : m_id(EntityRegistry::Register(this)) {}
Entity::~Entity() { Invalidate(); }
bool Entity::IsAlive() const { return !m_id.IsNull() && EntityRegistry::Lookup(m_id) == this; }
void Entity::Invalidate() {
    if (m_id.IsNull()) return;
    EntityRegistry::Unregister(m_id);
    m_id = {};
}
void Entity::Renew() {
    Invalidate();
    m_id = EntityRegistry::Register(this);
}

std::vector<EntityRegistry::Slot>& EntityRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so a zero id is null
    return slots;
}
std::vector<uint32_t>& EntityRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

Entity* EntityRegistry::Lookup(EntityId id) {
    if (id.IsNull()) return nullptr;
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.entity : nullptr;
}

EntityId EntityRegistry::Register(Entity* e) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
        // The free list never holds more than every slot: given their room when the slots grow,
        // freeing an entity allocates nothing.
        if (free.capacity() < slots.capacity()) free.reserve(slots.capacity());
    }
    slots[index].entity = e;
    return {index, slots[index].generation};
}

void EntityRegistry::Unregister(EntityId id) {
    auto& slots = Slots();
    if (id.IsNull() || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].entity = nullptr;
    ++slots[id.index].generation;
    FreeList().push_back(id.index);
}

size_t EntityRegistry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace eng
