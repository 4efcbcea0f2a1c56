#include "Game/NPC/LaserContact.h"

#include <array>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"

void LaserContact::WakeBodiesInside(const eng::BoxCollider& area) {
    const eng::PhysicsSystem* physics = eng::PhysicsSystem::Current();
    if (!physics) return;
    const eng::Transform& t = area.transform();
    const eng::Vec3 scale = t.LossyScale();
    const eng::Vec2 centre = t.TransformPoint(eng::Vec3{area.offset, 0.0f}).xy();
    const eng::Vec2 size{area.size.x * scale.x, area.size.y * scale.y};
    std::array<eng::Collider*, 16> found{};
    const int n = physics->OverlapBox(centre, size, t.RotationZ(), eng::kAllLayers, found);
    for (int i = 0; i < n; ++i)
        if (eng::GameObject* o = found[static_cast<size_t>(i)]->gameObject())
            if (eng::Rigidbody* body = o->GetComponent<eng::Rigidbody>()) body->WakeUp();
}
