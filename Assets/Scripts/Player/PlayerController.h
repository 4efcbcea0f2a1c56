#pragma once
// Turns input into the ship's movement and aim once per fixed step, glides the ship through a
// doorway during a room transition, and watches the pause action once per frame.
//
// Movement and fire directions are normalised before their dead zones, so any push past the
// input package's own dead zone moves the ship at full speed and fires: analog deflection
// never slows the ship. All movement goes through the rigid body's move-to-position.
#include <cstdint>

#include <memory>
#include "Engine/Data/EnumNames.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Player/PlayerActions.h"

class PlayerState;
class PlayerSpriteDirectionUpdater;

class PlayerController : public eng::Component {
public:
    enum class EPlayerControllerState : int32_t { _PLAYER_ACTIVE = 0, _TRANSITIONING_ROOMS = 1 };
    friend constexpr auto EnumNamesOf(EPlayerControllerState) {
        return eng::EnumNames("_PLAYER_ACTIVE", "_TRANSITIONING_ROOMS");
    }

    /// The glide between rooms; the game mode keeps the player locked for twice as long.
    static constexpr float s_fGlideDuration = 0.35f;
    /// A stick vector this short reads as no direction at all.
    static constexpr float s_fZeroLength = 0.00001f;

    std::unique_ptr<PlayerActions> m_PlayerActionsBindings;
    eng::Vec2 m_vMovementTrajectory{};
    eng::Vec2 m_vFireTrajectory{};
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    eng::Ref<eng::CircleCollider> m_gcCollision;
    eng::Ref<PlayerState> m_gcPlayerState;
    EPlayerControllerState m_iControllerState = EPlayerControllerState::_PLAYER_ACTIVE;
    float m_fTransitionEventTime = 0.0f;
    eng::Ref<PlayerSpriteDirectionUpdater> m_gcSpriteUpdater;

    PlayerActions* GetPlayerActionBindings() const { return m_PlayerActionsBindings.get(); }
    eng::Vec2 GetMovementTrajectory() const { return m_vMovementTrajectory; }
    eng::Vec2 GetFireTrajectory() const { return m_vFireTrajectory; }

    /// Starts the glide from GameGlobals::s_vRoomTransitionFrom to s_vRoomTransitionTo now;
    /// the collider is off until it ends.
    void BeginRoomTransition();
    /// The glide ends by itself.
    void EndRoomTransition() {}
    /// Input ignored and collider off until EndTeleport; the glide start time is kept, so the
    /// next step lands the ship on s_vRoomTransitionTo at once.
    void BeginTeleport();
    void EndTeleport();
    void MovePlayerInstant(eng::Vec3 vPosition);
    /// The completion: the ship stops where it stands and its collider goes off for good, so
    /// nothing can push it, hit it or carry it through a doorway.
    void HoldInPlace();
    /// A UI action changed or any key went down this frame.
    bool IsAnyInput() const;

    /// The stick rules of a play step, pure: normalise (tiny vectors become zero), then cut
    /// the dead zone and rescale what is left to 0..1.
    static eng::Vec2 ApplyDirectionDeadZone(eng::Vec2 vRaw, float fDeadZone);

    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<PlayerController>& f);

private:
    void UpdatePlay();
    void UpdateGlide();
    void SetCollisionEnabled(bool bEnabled);
};
