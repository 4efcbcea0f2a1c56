#include "Game/Transforms/ChaseRoomObject.h"

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GAssert.h"

void ChaseRoomObject::OnRoomEnter() {
    m_goPlayer = MoverContext::PlayerObject();
    GAssert::Assert(m_goPlayer.Get() != nullptr, "Unable to get player object", __LINE__, __func__, SourcePath());
    transform().SetPosition(m_vInitPosition);
    m_bIsActive = true;
}

void ChaseRoomObject::OnRoomExit() {
    m_bIsActive = false;
    transform().SetPosition(m_vInitPosition);
}

// Placed, not swept: a reset must not drag a body through the room's walls.
void ChaseRoomObject::OnReset() { transform().SetPosition(m_vInitPosition); }
