#pragma once
// The vault behind the secret door: it holds the exit key of level 1. The key pick-up is made
// as the player arrives (a pick-up fastens onto the ship when it starts, so it must start with
// the ship in the room) and is taken away again if the player leaves without it, to be made
// afresh on the next visit; once the key is held the vault stays empty.
#include "Engine/Core/Math.h"
#include "Engine/Data/Template.h"
#include "Game/RoomControllers/RoomControllerBase.h"

class rc_R0C3_KeyVault : public RoomControllerBase {
public:
    eng::Prefab m_goKeyPrefab;
    eng::Vec2 m_vKeyPosition{};  // from the room's centre
    eng::Ref<eng::GameObject> m_goKey;

    void OnRoomEnter() override;
    void OnRoomExit() override;

    static void Describe(eng::Fields<rc_R0C3_KeyVault>& f);
};
