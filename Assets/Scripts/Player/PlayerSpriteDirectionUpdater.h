#pragma once
// Turns the ship's sprite to face its direction of travel and runs the engine trail on the side
// it travels from. The controller writes the movement direction every fixed step; the facing
// changes once per frame. Straight up or down keeps the last facing.
//
// In the player template:
//   { "type": "PlayerSpriteDirectionUpdater", "m_gcE": "ship/ship/east", "m_gcW": "ship/ship/west",
//     "m_gcTrailLeft": { "ref": "TrailEast" }, "m_gcTrailRight": { "ref": "TrailWest" },
//     "m_gcSpriteRenderer": { "ref": "." } }
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"

class PlayerSpriteDirectionUpdater : public eng::Component {
public:
    /// Shorter movement than this changes nothing (the stick resting near its centre).
    static constexpr float s_fMinTurnLength = 0.15f;

    const eng::Sprite* m_gcE = nullptr;            // facing east
    const eng::Sprite* m_gcW = nullptr;            // facing west
    eng::Ref<eng::ParticleSystem> m_gcTrailLeft;   // shown while moving east
    eng::Ref<eng::ParticleSystem> m_gcTrailRight;  // shown while moving west
    eng::Ref<eng::SpriteRenderer> m_gcSpriteRenderer;
    eng::Vec3 m_vTrajectory{};  // last movement direction

    void SetDirection(eng::Vec3 vTraj) { m_vTrajectory = vTraj; }
    void SetDirection(eng::Vec2 vTraj) { m_vTrajectory = eng::Vec3{vTraj, 0}; }

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<PlayerSpriteDirectionUpdater>& f);
};
