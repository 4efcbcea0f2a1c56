#include "Game/RoomControllers/rc_Room_Level2_Spawn.h"

#include "Engine/Core/GameObject.h"

ENG_REGISTER_COMPONENT(rc_Room_Level2_Spawn)

void rc_Room_Level2_Spawn::Describe(eng::Fields<rc_Room_Level2_Spawn>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_goSpawnEffect", &rc_Room_Level2_Spawn::m_goSpawnEffect);
}

void rc_Room_Level2_Spawn::OnRoomEnter() {
    RoomControllerBase::OnRoomEnter();
    if (eng::GameObject* effect = m_goSpawnEffect.Get()) effect->SetActive(true);
}
