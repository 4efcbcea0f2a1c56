#include "Game/Transforms/MoveTowardPlayer_RoomObject.h"

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayer_RoomObject)

void MoveTowardPlayer_RoomObject::Describe(eng::Fields<MoveTowardPlayer_RoomObject>& f) {
    f.Field("m_fMovementSpeed", &MoveTowardPlayer_RoomObject::m_fMovementSpeed, eng::Range(-1000, 1000));
}

void MoveTowardPlayer_RoomObject::OnStart() { m_vInitPosition = transform().Position(); }

void MoveTowardPlayer_RoomObject::OnFrame() {
    if (!m_bIsActive || !m_goPlayer) return;
    eng::Vec3 pos = transform().Position();
    m_vTrajectory = (m_goPlayer->transform().Position() - pos).Normalized() * (m_fMovementSpeed * MoverContext::GameDelta());
    transform().SetPosition(pos + m_vTrajectory);
}

void MoveTowardPlayer_RoomObject::OnRoomEnter() {
    m_goPlayer = MoverContext::PlayerObject();
    GAssert::Assert(m_goPlayer.Get() != nullptr, "Unable to get player object", __LINE__, __func__,
                    "Assets/Scripts/Game/Transforms/MoveTowardPlayer_RoomObject");
    transform().SetPosition(m_vInitPosition);
    m_bIsActive = true;
}

void MoveTowardPlayer_RoomObject::OnRoomExit() {
    m_bIsActive = false;
    transform().SetPosition(m_vInitPosition);
}

void MoveTowardPlayer_RoomObject::OnPlayerHasDied() { m_bIsActive = false; }
void MoveTowardPlayer_RoomObject::OnPlayerRespawn() { m_bIsActive = true; }
void MoveTowardPlayer_RoomObject::OnReset() { transform().SetPosition(m_vInitPosition); }
