#pragma once
// The first room of spawners: the way on (the right doorway) shuts as the player arrives and
// opens once every spawner of the room has been used up or destroyed. Solved, the room stays
// quiet for good: later entries do not even wake its objects.
#include <cstdint>

#include "Game/RoomControllers/RoomControllerBase.h"

class rc_R0C7_FirstSpawners : public RoomControllerBase {
public:
    static constexpr float s_fDoorCloseDelay = 0.35f;
    eng::Ref<eng::GameObject> m_aDoorRight;  // the doorway object it shuts
    uint64_t m_iTimerHandle = 0;

    void OnRoomEnter() override;
    void DelayedCloseDoor();
    void OnFrame() override;

    static void Describe(eng::Fields<rc_R0C7_FirstSpawners>& f);
};
