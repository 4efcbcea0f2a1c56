#pragma once
// Slots with generations behind the physics ids. Freed slots are reused (most recent first)
// with a bumped generation, so a stale id never finds the new occupant. An empty pool can start
// over: its ids then come in the order a new pool's would, above every generation handed out.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng::physics_detail {

template <class T, class Id>
class SlotPool {
public:
    void Reserve(size_t count) { m_slots.reserve(count); }

    Id Add(const T& value) {
        uint32_t index;
        if (m_freeHead != kNoSlot) {
            index = m_freeHead;
            m_freeHead = m_slots[index].nextFree;
        } else {
            index = uint32_t(m_slots.size());
            m_slots.push_back({});
            m_slots.back().generation = m_firstGeneration;
        }
        Slot& slot = m_slots[index];
        slot.value = value;
        slot.used = true;
        ++m_count;
        return Id{index, slot.generation};
    }

    void Remove(Id id) {
        Slot* slot = Find(id);
        if (!slot) return;
        slot->value = T{};
        slot->used = false;
        if (++slot->generation == 0) slot->generation = 1;
        slot->nextFree = m_freeHead;
        m_freeHead = id.index;
        --m_count;
    }

    T* Get(Id id) {
        Slot* s = Find(id);
        return s ? &s->value : nullptr;
    }
    const T* Get(Id id) const { return const_cast<SlotPool*>(this)->Get(id); }

    /// For slot indices that Box2D carries in its user data; those slots are live by
    /// construction (a slot is freed only after its Box2D object is gone).
    T& AtIndex(uint32_t index) { return m_slots[index].value; }
    const T& AtIndex(uint32_t index) const { return m_slots[index].value; }
    Id IdAtIndex(uint32_t index) const { return Id{index, m_slots[index].generation}; }

    uint32_t Count() const { return m_count; }

    /// For an empty pool: the next ids are made as a new pool would make them (indices from 0,
    /// generations all equal), so they compare with each other as a new pool's do, and none
    /// equals an id made before.
    void StartOver() {
        if (m_count != 0) return;
        uint32_t highest = m_firstGeneration;
        for (const Slot& slot : m_slots) highest = std::max(highest, slot.generation);
        m_firstGeneration = highest + 1 == 0 ? 1 : highest + 1;
        m_slots.clear();  // keeps its room
        m_freeHead = kNoSlot;
    }

private:
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
    struct Slot {
        T value{};
        uint32_t generation = 1;
        uint32_t nextFree = kNoSlot;
        bool used = false;
    };
    Slot* Find(Id id) {
        if (id.index >= m_slots.size()) return nullptr;
        Slot& slot = m_slots[id.index];
        return (slot.used && slot.generation == id.generation) ? &slot : nullptr;
    }

    std::vector<Slot> m_slots;
    uint32_t m_freeHead = kNoSlot;
    uint32_t m_count = 0;
    uint32_t m_firstGeneration = 1;  // of a slot made new
};

}  // namespace eng::physics_detail
