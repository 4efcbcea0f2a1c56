#pragma once
// A trigger area that unlocks its achievement when the ship flies into it: the way to mark a
// place worth finding.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

class TriggerAchievementUnlocked : public eng::Component {
public:
    EAchievementIdentifier m_iID = EAchievementIdentifier::_WelcomeToQuellan;

    void OnTriggerEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<TriggerAchievementUnlocked>& f);
};
