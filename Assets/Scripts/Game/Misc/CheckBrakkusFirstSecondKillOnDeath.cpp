#include "Game/Misc/CheckBrakkusFirstSecondKillOnDeath.h"

#include "Engine/Core/GameObject.h"
#include "Global/Core/Types.h"
#include "Global/GameContext.h"

ENG_REGISTER_COMPONENT(CheckBrakkusFirstSecondKillOnDeath)

void CheckBrakkusFirstSecondKillOnDeath::OnContactEnter(const eng::Contact& contact) {
    if (contact.other && contact.other->CompareTag(Types::s_sTag_PlayerBullets))
        if (IGameRules* rules = GameContext::Get().rules) rules->CheckFirstSecondKill(transform().Position());
}
