#pragma once
// The pop-up icon's text and picture.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIGraphic.h"
#include "Global/Core/Types.h"

class UI_AchievementIconSetup : public eng::Component {
public:
    eng::Ref<eng::UIText> m_gcText;
    eng::Ref<eng::UIImage> m_gcIcon;

    /// Text := title, image := the achievement's picture (none: the image is hidden).
    void SetInfo(const SAchievementInfo& info);

    static void Describe(eng::Fields<UI_AchievementIconSetup>& f);
};
