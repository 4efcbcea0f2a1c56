#include "Player/PlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Input/InputSystem.h"
#include "Global/Core/Easing.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameContext.h"
#include "Player/ControlBindings.h"
#include "Player/PlayerSpriteDirectionUpdater.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(PlayerController)

eng::Vec2 PlayerController::ApplyDirectionDeadZone(eng::Vec2 vRaw, float fDeadZone) {
    const float fRawLength = vRaw.Length();
    if (fRawLength <= s_fZeroLength) return {};
    const eng::Vec2 v = vRaw / fRawLength;
    const float fLength = v.Length();
    if (fLength < fDeadZone) return {};
    return v * ((fLength - fDeadZone) / (1.0f - fDeadZone));
}

void PlayerController::OnCreate() {
    m_PlayerActionsBindings = std::make_unique<PlayerActions>();
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    m_gcPlayerState = GetComponent<PlayerState>();
    m_gcCollision = GetComponent<eng::CircleCollider>();
    m_gcSpriteUpdater = GetComponent<PlayerSpriteDirectionUpdater>();
    GAssert::Assert(static_cast<bool>(m_gcRgdBdy), "PlayerController: Unable to get RigidBody!");
    GAssert::Assert(static_cast<bool>(m_gcPlayerState), "PlayerController: Unable to get Player State!");
    GAssert::Assert(static_cast<bool>(m_gcCollision), "PlayerController: Unable to get Circle Collider!");
    GAssert::Assert(static_cast<bool>(m_gcSpriteUpdater), "Unable to get Sprite Updater!");
}

void PlayerController::OnDestroy() { m_PlayerActionsBindings.reset(); }

void PlayerController::OnFrame() {
    // Runs while paused too: this is where the pause and unpause presses are heard.
    m_vMovementTrajectory = {};
    m_vFireTrajectory = {};
    PlayerActions* actions = m_PlayerActionsBindings.get();
    if (!actions) return;
    // Only pauses (the game mode refuses while pausing is forbidden or a touch stick is held).
    IGameRules* rules = GameContext::Get().rules;
    if (!rules) return;
    if (actions->UI_Pause && actions->UI_Pause->WasReleasedThisFrame()) rules->PauseGame();
    if (actions->UI_Back && actions->UI_Back->IsPressed()) rules->UnPauseGame();
    if (actions->UI_DevMenu && actions->UI_DevMenu->WasPressedThisFrame()) rules->ToggleDevMenu();
}

void PlayerController::OnFixedStep() {
    if (TimerManager::IsPaused()) return;
    if (m_iControllerState == EPlayerControllerState::_TRANSITIONING_ROOMS) UpdateGlide();
    else UpdatePlay();
}

void PlayerController::UpdatePlay() {
    PlayerState* ps = m_gcPlayerState.Get();
    PlayerActions* actions = m_PlayerActionsBindings.get();
    if (ps && actions && ps->GetPlayerCanMove()) {
        const eng::Vec2 vMove = actions->GE_Move ? actions->GE_Move->ReadVector2() : eng::Vec2{};
        const eng::Vec2 vFire = actions->GE_Fire ? actions->GE_Fire->ReadVector2() : eng::Vec2{};
        m_vMovementTrajectory = ApplyDirectionDeadZone(vMove, Types::s_fDeadZone_Movement);
        m_vFireTrajectory = ApplyDirectionDeadZone(vFire, Types::s_fDeadZone_Firing);
        // One-handed play: with the fire keys idle the ship shoots where it is heading.
        if (ControlBindings::FireTowardMove() && m_vFireTrajectory.Length() == 0.0f)
            m_vFireTrajectory = m_vMovementTrajectory;
        if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) {
            // The transform is where the ship stands (physics writes the body back to it, and a
            // placement by the game moves the body there before the next step).
            const eng::Vec2 vFrom = transform().Position().xy();
            rb->MovePosition(vFrom +
                             m_vMovementTrajectory * (ps->GetPlayerMovementSpeed() * TimerManager::fFixedDeltaTime()));
        }
    }
    // Locked movement leaves both trajectories at zero, which stops the gun.
    if (ps) {
        if (m_vFireTrajectory.Length() > 0.0f) ps->UpdateEquippedWeapon(m_vFireTrajectory, true);
        else ps->UpdateEquippedWeapon({}, false);
    }
    if (PlayerSpriteDirectionUpdater* su = m_gcSpriteUpdater.Get()) su->SetDirection(m_vMovementTrajectory);
}

void PlayerController::UpdateGlide() {
    const float t = (TimerManager::fGameTime() - m_fTransitionEventTime) / s_fGlideDuration;
    const eng::Vec3 vFrom = GameGlobals::s_vRoomTransitionFrom;
    const eng::Vec3 vTo = GameGlobals::s_vRoomTransitionTo;
    if (t >= 1.0f) {
        m_iControllerState = EPlayerControllerState::_PLAYER_ACTIVE;
        m_fTransitionEventTime = 0.0f;
        // Exactly on the arrival point, whatever the frame timing.
        transform().SetPosition(vTo);
        SetCollisionEnabled(true);
        return;
    }
    const float k = eng::Clamp01(Easing::EaseInOut(t, EEasingType::Quintic));
    if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) rb->MovePosition(eng::Vec3::Lerp(vFrom, vTo, k).xy());
}

void PlayerController::BeginRoomTransition() {
    m_fTransitionEventTime = TimerManager::fGameTime();
    m_iControllerState = EPlayerControllerState::_TRANSITIONING_ROOMS;
    SetCollisionEnabled(false);
}

void PlayerController::BeginTeleport() {
    m_iControllerState = EPlayerControllerState::_TRANSITIONING_ROOMS;
    SetCollisionEnabled(false);
}

void PlayerController::EndTeleport() {
    m_iControllerState = EPlayerControllerState::_PLAYER_ACTIVE;
    SetCollisionEnabled(true);
}

void PlayerController::MovePlayerInstant(eng::Vec3 vPosition) { transform().SetPosition(vPosition); }

void PlayerController::HoldInPlace() {
    m_iControllerState = EPlayerControllerState::_PLAYER_ACTIVE;
    if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) rb->SetVelocity({});
    SetCollisionEnabled(false);
}

void PlayerController::SetCollisionEnabled(bool bEnabled) {
    const PlayerState* ps = m_gcPlayerState.Get();
    if (bEnabled && ps && ps->IsHeldForCompletion()) return;
    if (eng::CircleCollider* c = m_gcCollision.Get()) c->SetEnabled(bEnabled);
}

bool PlayerController::IsAnyInput() const {
    const PlayerActions* a = m_PlayerActionsBindings.get();
    if (a &&
        ((a->UI_Back && a->UI_Back->HasChangedThisFrame()) || (a->UI_Confirm && a->UI_Confirm->HasChangedThisFrame()) ||
         (a->UI_Pause && a->UI_Pause->HasChangedThisFrame())))
        return true;
    const eng::InputSystem* input = eng::InputSystem::Current();
    return input && input->AnyKeyPressedThisFrame();
}

void PlayerController::Describe(eng::Fields<PlayerController>& f) {
    f.Field("m_iControllerState", &PlayerController::m_iControllerState);
}
