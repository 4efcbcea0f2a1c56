#include "Game/Transforms/VerticalStayAtOrigin.h"

#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/StayAtOrigin.h"

ENG_REGISTER_COMPONENT(VerticalStayAtOrigin)

void VerticalStayAtOrigin::OnLateFrame() {
    const eng::Vec3 p =
        StayAtOrigin::ParentPosition(*this, m_bTrackParent, "Assets/Scripts/Game/Transforms/VerticalStayAtOrigin");
    transform().SetPosition(
        eng::Vec3{p.x, MoverContext::RoomOrigin().y - StayAtOrigin::s_fVerticalOriginOffset, p.z + m_fZOffset});
}
