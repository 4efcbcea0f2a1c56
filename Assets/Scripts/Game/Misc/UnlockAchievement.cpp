#include "Game/Misc/UnlockAchievement.h"

#include "Engine/Core/GameObject.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GAssert.h"
#include "Global/GameMode.h"

ENG_REGISTER_COMPONENT(UnlockAchievement)

void UnlockAchievement::Describe(eng::Fields<UnlockAchievement>& f) {
    f.Field("m_iAchievement", &UnlockAchievement::m_iAchievement);
    f.Operation("AddAchievement", &UnlockAchievement::AddAchievement);
}

void UnlockAchievement::OnStart() {
    GAssert::Assert(GetComponent<TrackHitPoints>() != nullptr,
                    "UnlockAchievement on " + gameObject()->name + " has no TrackHitPoints to pay it out");
}

void UnlockAchievement::AddAchievement() { GameMode::AchievementUnlocked(m_iAchievement); }
