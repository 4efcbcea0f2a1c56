#include "Player/PlayerPickupAction.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/Transforms/AttractToPlayer.h"
#include "Global/Core/GAssert.h"
#include "Global/GameAudioManager.h"
#include "Global/GameContext.h"
#include "Player/AddGameEvent.h"
#include "Player/AddMultiplier.h"
#include "Player/AddPowerup.h"
#include "Player/AddScore.h"
#include "Player/PickupPlayer.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(PlayerPickupAction)

void PlayerPickupAction::Describe(eng::Fields<PlayerPickupAction>& f) {
    f.Field("m_iTriggerAction", &PlayerPickupAction::m_iTriggerAction);
    f.Field("m_fPickupDistance", &PlayerPickupAction::m_fPickupDistance, eng::Range(-1000, 1000));
    f.Field("m_iAudio", &PlayerPickupAction::m_iAudio);
    f.Field("m_goPickupEffect", &PlayerPickupAction::m_goPickupEffect);
}

void PlayerPickupAction::OnStart() {
    m_gcPlayerAttractor = GetComponent<AttractToPlayer>();
    GAssert::Assert(static_cast<bool>(m_gcPlayerAttractor), "PlayerPickupAction can't find AttracToPlayer");
}

void PlayerPickupAction::OnFrame() {
    if (m_bCollected) return;
    const AttractToPlayer* pull = m_gcPlayerAttractor.Get();
    if (!pull || !pull->HasMeasuredDistance()) return;
    if (pull->GetDistanceFromPlayer() <= m_fPickupDistance) Collect();
}

bool PlayerPickupAction::Give() {
    auto* score = GetComponent<AddScore>();
    auto* mult = GetComponent<AddMultiplier>();
    auto* power = GetComponent<AddPowerup>();
    auto* event = GetComponent<AddGameEvent>();
    switch (m_iTriggerAction) {
        case EPlayerPickupAction::_NOTHING: return false;
        case EPlayerPickupAction::_GIVE_SCORE: return score && score->AddScoreToPlayer();
        case EPlayerPickupAction::_GIVE_MULTIPLIER: return mult && mult->AddMultiplierToPlayer();
        case EPlayerPickupAction::_GIVE_POWERUP: return power && power->AddPowerupToPlayer();
        case EPlayerPickupAction::_GIVE_SCORE_AND_MULTIPLIER: {
            const bool bScored = score && score->AddScoreToPlayer();
            return mult ? mult->AddMultiplierToPlayer() : bScored;
        }
        case EPlayerPickupAction::_GIVE_SCORE_AND_POWERUP: {
            const bool bScored = score && score->AddScoreToPlayer();
            return power ? power->AddPowerupToPlayer() : bScored;
        }
        case EPlayerPickupAction::_GIVE_LIFE: {
            PlayerState* ps = PickupPlayer::Running();
            return ps && ps->AddLives(1);
        }
        case EPlayerPickupAction::_GAME_EVENT: return event && event->AddGameEventForPlayer();
        case EPlayerPickupAction::_GIVE_KEY: {
            const bool bGiven = event && event->AddGameEventForPlayer();
            if (PlayerState* ps = PickupPlayer::Running()) ps->SpawnExitKey();
            return bGiven;
        }
    }
    return false;
}

void PlayerPickupAction::Collect() {
    if (m_bCollected) return;
    m_bCollected = true;
    const eng::Vec3 vAt = transform().Position();
    if (Give()) {
        if (GameAudioManager* audio = GameContext::Get().Audio()) audio->PlayAudioAtLocation(vAt, m_iAudio);
        if (m_goPickupEffect.IsValid()) eng::Instantiate(m_goPickupEffect, vAt);
    }
    if (eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
}
