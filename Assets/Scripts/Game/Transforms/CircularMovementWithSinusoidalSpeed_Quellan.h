#pragma once
// The room's version of the looping drifter: new random phases on every room entry, back
// at its entry position on a room reset.
#include "Game/Transforms/CircularMovementWithSinusoidalSpeed.h"
#include "Global/Core/Types.h"

class CircularMovementWithSinusoidalSpeed_Quellan : public CircularMovementWithSinusoidalSpeed,
                                                    public IRoom_EnemyObject {
public:
    bool m_bIsActive = false;
    eng::Vec3 m_vInitposition{};

    void OnStart() override { m_vInitposition = transform().Position(); }
    void OnFixedStep() override {
        if (m_bIsActive) Step();
    }

    void OnRoomEnter() override;
    void OnRoomExit() override { m_bIsActive = false; }
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override { m_bIsActive = true; }
    /// Placed, not swept: a reset must not drag the body through the room's walls.
    void OnReset() override { transform().SetPosition(m_vInitposition); }

    static void Describe(eng::Fields<CircularMovementWithSinusoidalSpeed_Quellan>& f);
};
