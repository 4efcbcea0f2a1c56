#pragma once
// What the two pinning components share: where their parent stands.
#include "Engine/Core/Component.h"

namespace StayAtOrigin {
/// The parent's world position; (0, 0, 0) with a report when not tracking or parentless.
eng::Vec3 ParentPosition(const eng::Component& self, bool bTrackParent, const char* sSource);
/// Room centres sit this far above a vertical beam's pivot.
constexpr float s_fVerticalOriginOffset = 0.07f;
}  // namespace StayAtOrigin
