#pragma once
// What the room versions of the pursuers share: they stand at the place the scene gave them
// until their room is entered, chase the ship while it is active, rest while the ship is dead,
// and go home on leaving and on a room reset.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Global/Core/Types.h"

class ChaseRoomObject : public eng::Component, public IRoom_EnemyObject {
public:
    float m_fMovementSpeed = 0.1f;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Vec3 m_vTrajectory{};
    eng::Vec3 m_vInitPosition{};
    bool m_bIsActive = false;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override { m_bIsActive = true; }
    void OnReset() override;

protected:
    /// The source named by the setup check of the room entry.
    virtual const char* SourcePath() const = 0;
};
