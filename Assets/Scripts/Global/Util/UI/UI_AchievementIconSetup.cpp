#include "Global/Util/UI/UI_AchievementIconSetup.h"

#include "Engine/Render/Sprite.h"

void UI_AchievementIconSetup::SetInfo(const SAchievementInfo& info) {
    if (auto* text = m_gcText.Get()) text->SetText(info._sAchievementTitle);
    if (auto* icon = m_gcIcon.Get()) {
        const eng::Sprite* sprite = info._Assets._gcSprite;
        icon->sprite = sprite ? sprite->name : std::string();
        // No picture: no plain rectangle either.
        icon->SetEnabled(sprite != nullptr);
    }
}

void UI_AchievementIconSetup::Describe(eng::Fields<UI_AchievementIconSetup>& f) {
    f.Field("m_gcText", &UI_AchievementIconSetup::m_gcText);
    f.Field("m_gcIcon", &UI_AchievementIconSetup::m_gcIcon);
}

ENG_REGISTER_COMPONENT(UI_AchievementIconSetup)
