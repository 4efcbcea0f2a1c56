#pragma once
// The room's version of MoveTowardPlayer: stands at the place the scene gave it until its
// room is entered, chases the ship while the room is active, and goes home on leaving.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

class MoveTowardPlayer_RoomObject : public eng::Component, public IRoom_EnemyObject {
public:
    float m_fMovementSpeed = 0.1f;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Vec3 m_vTrajectory{};
    eng::Vec3 m_vInitPosition{};
    bool m_bIsActive = false;

    void OnStart() override;
    void OnFrame() override;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnReset() override;

    static void Describe(eng::Fields<MoveTowardPlayer_RoomObject>& f);
};
