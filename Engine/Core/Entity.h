#pragma once
// Checked handles. Every game object and component is an Entity with a slot in one registry;
// a handle is (slot index, generation). Destroying an entity bumps its slot's generation, so
// every handle to it reads empty from then on, even before its memory is reclaimed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct EntityId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const EntityId&) const = default;
};

class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    EntityId Id() const { return m_id; }
    /// False once destroyed (the object may still be in memory until the end of the frame).
    bool IsAlive() const;
    /// How a fault's line names this entity ("<component type> on '<object name>'" for a
    /// component, "'<name>'" for a game object); "" for anything else.
    virtual std::string FaultName() const { return ""; }

protected:
    /// Called by the world when the entity is destroyed: handles read empty from now on.
    void Invalidate();
    /// A new handle for the same entity (a pooled object coming back): old handles read empty.
    void Renew();
    friend class World;

private:
    EntityId m_id;
};

class EntityRegistry {
public:
    static Entity* Lookup(EntityId id);
    static EntityId Register(Entity* e);
    static void Unregister(EntityId id);
    static size_t LiveCount();

private:
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

/// A non-owning checked reference to a game object or component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_id(p ? static_cast<const Entity*>(p)->Id() : EntityId{}) {}
    T* Get() const { return static_cast<T*>(EntityRegistry::Lookup(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return m_id == o.m_id; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    EntityId Id() const { return m_id; }
    void Reset() { m_id = {}; }

private:
    EntityId m_id;
};

}  // namespace eng
