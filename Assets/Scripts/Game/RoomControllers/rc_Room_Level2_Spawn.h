#pragma once
// The first room of level 2, entered through the warp: it switches its arrival effect on.
#include "Game/RoomControllers/RoomControllerBase.h"

class rc_Room_Level2_Spawn : public RoomControllerBase {
public:
    eng::Ref<eng::GameObject> m_goSpawnEffect;

    void OnRoomEnter() override;

    static void Describe(eng::Fields<rc_Room_Level2_Spawn>& f);
};
