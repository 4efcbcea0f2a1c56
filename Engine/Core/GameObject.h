#pragma once
// A named object in a scene with a transform, children and components. The scene owns its
// objects; the object owns its components; everything else holds a Ref.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Entity.h"
#include "Engine/Core/Transform.h"

namespace eng {

class Component;
class ObjectRecycler;
class Scene;
struct TemplateSource;

class GameObject final : public Entity {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string FaultName() const override { return "'" + name + "'"; }
    std::string tag;
    int layer = 0;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* GetScene() const { return m_scene; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroying() const { return m_destroying; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Takes ownership; runs OnCreate/OnEnable at once unless a construction batch is open.
    Component* AddComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : m_transform.Children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        GetComponents<T>(out);
        for (GameObject* child : m_transform.Children()) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_transform.Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// The file data this object was built from (scene or template), if any; lets a loaded
    /// object be copied as a template.
    const TemplateSource* Source() const { return m_source; }
    void SetSource(const TemplateSource* s) { m_source = s; }

    /// "Root/Child/Grandchild" within its scene.
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    static bool IsGone(const Component* c);
    void RefreshActiveInHierarchy(bool parentActive);

    Transform m_transform{this};
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    const TemplateSource* m_source = nullptr;
    ObjectRecycler* m_recycler = nullptr;  // set for copies of a pooled template
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
};

}  // namespace eng
