#pragma once
// Base of every behaviour attached to a game object. The world calls the hooks in the frame
// order documented in World.h. Disabling a component stops only its frame and fixed steps;
// contacts and direct calls still reach it.
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"

namespace eng {

class GameObject;
class Transform;
struct ComponentType;
struct Contact;

class Component : public Entity {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return m_owner; }
    Transform& transform() const;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// The registered type (set when made through the component registry), or null.
    const ComponentType* Type() const { return m_type; }
    void SetType(const ComponentType* t, const char* name) {
        m_type = t;
        m_typeName = name;
    }
    const char* TypeName() const { return m_typeName; }
    std::string FaultName() const override;

    /// Lower runs earlier within each hook pass; the game instance uses this to tick first.
    virtual int ExecutionOrder() const { return 0; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The per-step hooks below note, when first reached here, that the component does not
    // have them, so the world and the physics stop calling them: an override must never call
    // these (empty) base versions.
    virtual void OnFrame() { m_lacks |= kLacksFrame; }
    virtual void OnFixedStep() { m_lacks |= kLacksFixedStep; }
    virtual void OnLateFrame() { m_lacks |= kLacksLateFrame; }
    virtual void OnDestroy() {}
    /// The object comes back from its template's pool (see World::SetRecycler): its described
    /// fields already hold the template's values again; forget what play left behind (particles,
    /// counters) so it starts as a new copy would. OnEnable and then OnStart follow as for a new copy.
    virtual void OnReuse() {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) { m_lacks |= kLacksContactStay; }
    virtual void OnContactExit(const Contact&) {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerStay(const Contact&) { m_lacks |= kLacksTriggerStay; }
    virtual void OnTriggerExit(const Contact&) {}

    /// Bits of the hooks this component is known not to have (learned on their first call).
    enum LackedHook : uint8_t {
        kLacksFrame = 1,
        kLacksFixedStep = 2,
        kLacksLateFrame = 4,
        kLacksContactStay = 8,
        kLacksTriggerStay = 16,
    };
    bool Lacks(LackedHook hook) const { return (m_lacks & hook) != 0; }

private:
    friend class World;
    friend class GameObject;
    GameObject* m_owner = nullptr;
    const ComponentType* m_type = nullptr;
    const char* m_typeName = "Component";
    uint64_t m_sequence = 0;  // creation order, for stable hook order
    bool m_enabled = true;
    bool m_created = false;  // OnCreate has run
    bool m_live = false;     // OnEnable has run without a matching OnDisable
    bool m_started = false;  // OnStart has run
    bool m_destroying = false;
    bool m_listed = false;     // in the world's hook list
    bool m_relisting = false;  // handed out again by a pool: listed anew at the next pass
    uint8_t m_lacks = 0;       // LackedHook bits
};

/// What a contact or trigger reports to each side: the other side, the first contact point
/// and the normal pointing from this side towards the other.
struct Contact {
    GameObject* other = nullptr;
    Component* otherCollider = nullptr;
    Component* thisCollider = nullptr;
    Vec2 point{};
    Vec2 normal{};
};

}  // namespace eng

#include "Engine/Core/GameObject.h"

namespace eng {
template <class T>
T* Component::GetComponent() const {
    return m_owner ? m_owner->GetComponent<T>() : nullptr;
}
}  // namespace eng
