#pragma once
// An achievement that an object hands out when the player destroys it: the hit-point tracker
// calls AddAchievement as part of the death payout, beside the score and the camera shake.
// Only a killable object pays out, so one without hit points is a setup fault.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

class UnlockAchievement : public eng::Component {
public:
    EAchievementIdentifier m_iAchievement = EAchievementIdentifier::_YoullBeNeedingThat;

    void OnStart() override;
    void AddAchievement();

    static void Describe(eng::Fields<UnlockAchievement>& f);
};
