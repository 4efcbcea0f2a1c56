#pragma once
// Walks its object's transform straight at the player's ship every frame, z included, at a
// constant speed of game-clock units per second. Keeps chasing a dead ship; stops only when
// there is no ship at all.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class MoveTowardPlayer : public eng::Component {
public:
    float m_fMovementSpeed = 0.1f;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Vec3 m_vTrajectory{};

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<MoveTowardPlayer>& f);

protected:
    void FindPlayer(const char* sSource);
    /// One frame's step toward the ship (no checks).
    void StepTowardPlayer();
};
