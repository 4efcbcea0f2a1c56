#include "Game/Transforms/MoveTowardRandomPointInRoom_RoomObject.h"

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/MathUtil.h"

ENG_REGISTER_COMPONENT(MoveTowardRandomPointInRoom_RoomObject)

void MoveTowardRandomPointInRoom_RoomObject::Describe(eng::Fields<MoveTowardRandomPointInRoom_RoomObject>& f) {
    auto base = f.As<MoveTowardRandomPointInRoom>();
    MoveTowardRandomPointInRoom::Describe(base);
}

void MoveTowardRandomPointInRoom_RoomObject::OnRoomEnter() {
    FindBody("Assets/Scripts/Game/Transforms/MoveTowardRandomPointInRoom_RoomObject");
    m_bIsActive = true;
    CancelTimer();  // one re-aim chain, even when the room is entered again before it fired
    GetRandomPoint();
}

void MoveTowardRandomPointInRoom_RoomObject::OnRoomExit() {
    m_bIsActive = false;
    CancelTimer();
}

bool MoveTowardRandomPointInRoom_RoomObject::MayMove() const { return MoverContext::PlayerIsAlive(); }

eng::Vec2 MoveTowardRandomPointInRoom_RoomObject::NextPosition(eng::Vec2 step) {
    return MathUtil::GetBoundsCheckedVector(MoveTowardRandomPointInRoom::NextPosition(step), 0.0f).xy();
}
