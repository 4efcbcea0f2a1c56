#pragma once
// A room spawner that releases its enemies at random points along a horizontal line, and holds
// back while the player is level with it.
#include "Game/Spawn_Death/Behaviour_Spawner.h"

class Behaviour_WideSpawner : public Behaviour_Spawner {
public:
    float m_fWidth = 1.0f;              // width of the spawn line
    float m_fPlayerMinDistance = 0.2f;  // compared squared against the vertical distance

    void Spawn() override;

    static void Describe(eng::Fields<Behaviour_WideSpawner>& f);
};
