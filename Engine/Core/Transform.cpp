/*
 * Places a game object relative to its parent and keeps the parent and child links in step. Only
 * local values are stored, so world position, rotation and scale are worked out by recursion up to
 * the root on every call. Reparenting measures the world pose first, changes the links, then
 * writes the pose back through the new parent.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ObjectHost.h"

namespace eng {

Vec3 Transform::Position() const {
    return m_parent ? m_parent->transform().TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = m_parent ? m_parent->transform().InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const { return m_parent ? m_parent->transform().Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quat world) {
    // World rotation is parent * local, so the parent's inverse has to be applied on the left.
    localRotation = m_parent ? m_parent->transform().Rotation().Inverse() * world : world;
}

Vec3 Transform::LossyScale() const {
    return m_parent ? Vec3::Scale(m_parent->transform().LossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition + localRotation.Rotate(Vec3::Scale(localScale, local));
    return m_parent ? m_parent->transform().TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: ancestors first, then this object's offset, rotation
// and scale. Unparented and unrotated, with localPosition.x 2 and localScale.x 2, world x 10 gives
// (10 - 2) / 2 = 4.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = m_parent ? m_parent->transform().InverseTransformPoint(world) : world;
    Vec3 r = localRotation.Inverse().Rotate(p - localPosition);
    // A zero scale axis divides by 1 instead, which keeps infinities and NaNs out of the result.
    auto safe = [](float v) { return v != 0.0f ? v : 1.0f; };
    return {r.x / safe(localScale.x), r.y / safe(localScale.y), r.z / safe(localScale.z)};
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (GameObject* p = parent; p; p = p->transform().Parent())
        if (p == m_owner) {
            Log::Error("Transform::SetParent: '" + m_owner->name + "' cannot become a child of its own descendant");
            return;
        }
    // Measured before the links change, or both would be read through the new parent. localScale
    // is left alone, so the world size can change.
    Vec3 pos = Position();
    Quat rot = Rotation();
    if (m_parent) {
        auto& siblings = m_parent->transform().m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), m_owner), siblings.end());
    }
    m_parent = parent;
    if (parent) {
        parent->transform().m_children.push_back(m_owner);
        if (parent->GetScene() != m_owner->GetScene())
            if (ObjectHost* host = ObjectHost::Current()) host->MoveObjectToScene(m_owner, parent->GetScene());
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
    }
    m_owner->RefreshActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
}

GameObject* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        GameObject* next = nullptr;
        // The first live child with the name is followed; a later sibling of the same name is not
        // tried if the rest of the path fails.
        for (GameObject* c : at->m_children)
            if (c->name == part && !c->IsDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        path.remove_prefix(slash + 1);
        at = &next->transform();
    }
    return m_owner;
}

GameObject* Transform::Root() const {
    const Transform* t = this;
    while (t->m_parent) t = &t->m_parent->transform();
    return t->m_owner;
}

}  // namespace eng
