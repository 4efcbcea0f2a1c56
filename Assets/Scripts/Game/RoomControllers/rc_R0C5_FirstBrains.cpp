#include "Game/RoomControllers/rc_R0C5_FirstBrains.h"

#include "Engine/Core/GameObject.h"
#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(rc_R0C5_FirstBrains)

void rc_R0C5_FirstBrains::Describe(eng::Fields<rc_R0C5_FirstBrains>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_gcDoorLeft", &rc_R0C5_FirstBrains::m_gcDoorLeft);
}

bool rc_R0C5_FirstBrains::AllRoomObjectsGone(const std::vector<eng::Ref<eng::GameObject>>& aObjects) {
    for (const auto& r : aObjects)
        if (const eng::GameObject* go = r.Get(); go && !go->IsDestroying()) return false;
    return true;
}

void rc_R0C5_FirstBrains::OnRoomEnter() {
    RoomControllerBase::OnRoomEnter();
    if (GameGlobals::TestGameEvent(Types::s_iGE_FirstBrains)) return;
    eng::GameObject* door = m_gcDoorLeft.Get();
    const Doorway* doorway = door ? door->GetComponent<Doorway>() : nullptr;
    if (doorway && doorway->GetIsClosed()) return;
    m_iTimerHandle = TimerManager::AddTimer(s_fDoorCloseDelay, this, &rc_R0C5_FirstBrains::DelayedCloseDoor);
}

void rc_R0C5_FirstBrains::DelayedCloseDoor() {
    m_iTimerHandle = 0;
    // Brains killed within the delay have opened the door for good already.
    if (!GameGlobals::TestGameEvent(Types::s_iGE_FirstBrains)) DoorOperation(m_gcDoorLeft.Get(), EDoorOp::_CLOSE);
}

void rc_R0C5_FirstBrains::OnFrame() {
    if (GameGlobals::TestGameEvent(Types::s_iGE_FirstBrains)) return;
    if (!AllRoomObjectsGone(m_aRoomObjects)) return;
    DoorOperation(m_gcDoorLeft.Get(), EDoorOp::_OPEN);
    GameGlobals::SetGameEvent(Types::s_iGE_FirstBrains);
}
