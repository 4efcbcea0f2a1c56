#include "Game/Misc/UnlockAchievement.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentLookup.h"
#include "Global/Core/GAssert.h"
#include "Global/GameContext.h"

ENG_REGISTER_COMPONENT(UnlockAchievement)

void UnlockAchievement::Describe(eng::Fields<UnlockAchievement>& f) {
    f.Field("m_iAchievement", &UnlockAchievement::m_iAchievement);
    f.Operation("AddAchievement", &UnlockAchievement::AddAchievement);
}

void UnlockAchievement::OnStart() {
    // By its registered name: the hit-point tracker pays this out and so already knows it.
    const eng::ComponentType* hitPoints = eng::ComponentRegistry::Get().Find("TrackHitPoints");
    GAssert::Assert(hitPoints && eng::FirstComponentOfType(*gameObject(), *hitPoints) != nullptr,
                    "UnlockAchievement on " + gameObject()->name + " has no TrackHitPoints to pay it out");
}

void UnlockAchievement::AddAchievement() { GameContext::Get().AchievementUnlocked(m_iAchievement); }
