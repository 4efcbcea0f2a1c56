#pragma once
// Decides, inside the step, whether a touching solid pair passes through this step (a bullet
// with damage left flies on through what it pierces). The events still arrive with their
// points and normals; only the impulse is skipped. Asked every step while the pair touches.
// The world is locked while this runs: read, never create or destroy.
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {

class FlyOnFilter {
public:
    virtual ~FlyOnFilter() = default;
    virtual bool FliesOn(const ColliderRef& a, const ColliderRef& b) = 0;
};

}  // namespace eng
