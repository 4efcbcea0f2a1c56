#include "Game/Triggers/TriggerAchievementUnlocked.h"

#include "Engine/Core/GameObject.h"
#include "Global/GameMode.h"

ENG_REGISTER_COMPONENT(TriggerAchievementUnlocked)

void TriggerAchievementUnlocked::Describe(eng::Fields<TriggerAchievementUnlocked>& f) {
    f.Field("m_iID", &TriggerAchievementUnlocked::m_iID);
}

void TriggerAchievementUnlocked::OnTriggerEnter(const eng::Contact& contact) {
    if (contact.other && contact.other->CompareTag(Types::s_sTag_Player)) GameMode::AchievementUnlocked(m_iID);
}
