#pragma once
// Launches the missile on its object once the player passes within the trigger's band.
#include "Game/Triggers/TriggerInRangeOfPlayer.h"

class TriggerMissleMovement : public TriggerInRangeOfPlayer {
public:
    void OnFrame() override;
    static void Describe(eng::Fields<TriggerMissleMovement>& f);
};
