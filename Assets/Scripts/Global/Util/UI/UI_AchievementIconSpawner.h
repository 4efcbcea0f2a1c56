#pragma once
// Sits on the achievements canvas and pops up one icon per unlock: a copy of the icon
// template under this object, showing the title and picture, that waits, rises and goes.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Global/Core/Types.h"

class UI_AchievementIconSpawner : public eng::Component {
public:
    eng::Prefab m_goAchievementPrefab;

    void OnStart() override;
    /// Creates and starts one pop-up icon; returns it (null when the template is missing).
    eng::GameObject* SpawnAchievement(const SAchievementInfo& info);

    static void Describe(eng::Fields<UI_AchievementIconSpawner>& f);
};
