#include "Global/Util/UI/UI_AchievementIconSpawner.h"

#include "Engine/UI/UIRect.h"
#include "Global/Core/GAssert.h"
#include "Global/Util/UI/UI_AchievementIconRise.h"
#include "Global/Util/UI/UI_AchievementIconSetup.h"

namespace {
constexpr float kRiseCanvasUnits = 39.0f;
constexpr float kSecondsBeforeRise = 1.8f;
}  // namespace

void UI_AchievementIconSpawner::OnStart() {
    GAssert::Assert(m_goAchievementPrefab.IsValid(),
                    "UI_AchievementIconSpawner on Canvas_Achievements has no achievement icon template!");
}

eng::GameObject* UI_AchievementIconSpawner::SpawnAchievement(const SAchievementInfo& info) {
    if (!m_goAchievementPrefab) return nullptr;
    eng::GameObject* icon = eng::Instantiate(m_goAchievementPrefab, gameObject());
    if (!icon) return nullptr;

    auto* setup = icon->GetComponent<UI_AchievementIconSetup>();
    GAssert::Assert(setup != nullptr, "Unable to setup Achievement Icon Info!");
    if (setup) setup->SetInfo(info);

    auto* rise = icon->GetComponent<UI_AchievementIconRise>();
    GAssert::Assert(rise != nullptr, "Unable to get the lerp component on the achievement icon!");
    if (rise) {
        eng::Vec3 start{};
        if (auto* rect = icon->GetComponent<eng::UIRect>())
            start = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
        rise->SetupParams(start, start + eng::Vec3{0, kRiseCanvasUnits, 0}, kSecondsBeforeRise);
    }
    return icon;
}

void UI_AchievementIconSpawner::Describe(eng::Fields<UI_AchievementIconSpawner>& f) {
    f.Field("m_goAchievementPrefab", &UI_AchievementIconSpawner::m_goAchievementPrefab);
}

ENG_REGISTER_COMPONENT(UI_AchievementIconSpawner)
