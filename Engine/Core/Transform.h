#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3{world, Position().z}); }
    Quat Rotation() const;
    void SetRotation(Quat world);
    /// Rotation about z in degrees, world space.
    float RotationZ() const { return Rotation().ZDegrees(); }
    void SetRotationZ(float degrees) { SetRotation(Quat::FromZDegrees(degrees)); }
    Vec3 LossyScale() const;
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation().Rotate(local); }
    Vec3 Right() const { return TransformDirection({1, 0, 0}); }
    Vec3 Up() const { return TransformDirection({0, 1, 0}); }

    GameObject* Parent() const { return m_parent; }
    /// Re-parents; keeps the world pose when worldPositionStays. A child moves to the
    /// parent's scene. Passing nullptr makes it a root object of its scene.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_children.size(); }
    GameObject* GetChild(size_t i) const { return m_children[i]; }
    const std::vector<GameObject*>& Children() const { return m_children; }
    /// Child by name, or a path "a/b/c" below this object.
    GameObject* Find(std::string_view path) const;
    GameObject* Root() const;
    GameObject* Owner() const { return m_owner; }

private:
    friend class GameObject;
    friend class World;
    GameObject* m_owner;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
};

}  // namespace eng
