#include "Player/PlayerHitDetection.h"

#include "Engine/Core/GameObject.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Types.h"
#include "Global/GameMode.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(PlayerHitDetection)

void PlayerHitDetection::OnCreate() {
    m_gcPlayerState = GetComponent<PlayerState>();
    GAssert::Assert(static_cast<bool>(m_gcPlayerState), "PlayerHitDetection: Unable to get Player State...");
}

void PlayerHitDetection::OnContactEnter(const eng::Contact& contact) {
    const eng::GameObject* other = contact.other;
    if (!other) return;
    if (other->CompareTag(Types::s_sTag_Enemy) || other->CompareTag(Types::s_sTag_EnemyBullets)) DoImpact();
}

void PlayerHitDetection::DoImpact() {
    PlayerState* ps = m_gcPlayerState.Get();
    if (!ps || !ps->PlayerIsAlive() || ps->PlayerIsGod()) return;
    GameMode::OnPlayerHasDied();  // marks the player; the death waits for the end of the frame
}
