#include "Engine/Core/GameObject.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectHost.h"
#include "Engine/Core/Scene.h"

namespace eng {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

bool GameObject::IsGone(const Component* c) { return c->m_destroying; }

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_owner = this;
    m_components.push_back(std::move(c));
    ObjectHost::Current()->ComponentAdded(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    GameObject* parent = m_transform.Parent();
    RefreshActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (ObjectHost* host = ObjectHost::Current()) host->ActiveChanged(this);
    for (GameObject* child : m_transform.Children()) child->RefreshActiveInHierarchy(now);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (GameObject* p = m_transform.Parent(); p; p = p->transform().Parent()) path = p->name + "/" + path;
    return path;
}

void Scene::RootObjects(std::vector<GameObject*>& out) const {
    for (auto& o : m_objects)
        if (!o->transform().Parent() && !o->IsDestroying()) out.push_back(o.get());
}

}  // namespace eng
