#pragma once
// A MoveTowardPlayer that halts at a set range from the ship and closes in again when the
// ship moves away. Waits while the ship is dead.
#include "Game/Transforms/MoveTowardPlayer.h"

class MoveTowardPlayerMinusDistance : public MoveTowardPlayer {
public:
    float m_fDistanceAwayFromPlayer = 0.18f;

    void OnFrame() override;

    static void Describe(eng::Fields<MoveTowardPlayerMinusDistance>& f);
};
