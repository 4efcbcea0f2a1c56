#include "Game/Transforms/HorizontalStayAtOrigin.h"

#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/StayAtOrigin.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(HorizontalStayAtOrigin)

eng::Vec3 StayAtOrigin::ParentPosition(const eng::Component& self, bool bTrackParent, const char* sSource) {
    eng::GameObject* parent = self.transform().Parent();
    if (bTrackParent && parent) return parent->transform().Position();
    // Fixed pinning without a parent to follow was never finished.
    GAssert::Assert(false,
                    bTrackParent ? "pinned to the room without a parent to follow; using (0, 0, 0) for it"
                                 : "pinned to the room with m_bTrackParent off, which is not supported; "
                                   "using (0, 0, 0) for the parent",
                    __LINE__, __func__, sSource);
    return {};
}

void HorizontalStayAtOrigin::OnLateFrame() {
    const eng::Vec3 p =
        StayAtOrigin::ParentPosition(*this, m_bTrackParent, "Assets/Scripts/Game/Transforms/HorizontalStayAtOrigin");
    transform().SetPosition(eng::Vec3{MoverContext::RoomOrigin().x, p.y, p.z + m_fZOffset});
}
