#pragma once
// The tank rolls on the rear layer. On the player's death it plays its death effects and goes
// back to its place but stays visible.
#include "Game/NPC/EnemyObjectBase.h"

class Behaviour_Tank : public EnemyObjectBase {
public:
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnFixedStep() override;

    static void Describe(eng::Fields<Behaviour_Tank>& f);
};
