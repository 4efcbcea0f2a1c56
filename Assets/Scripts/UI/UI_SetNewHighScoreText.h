#pragma once
// The game-over screen's new-high-score panel: "NEW: <score>" and "PREV: <last game's score>"
// of the game just played, written each time the panel is shown.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIGraphic.h"

class UI_SetNewHighScoreText : public eng::Component {
public:
    eng::Ref<eng::UIText> m_gcNew;
    eng::Ref<eng::UIText> m_gcOld;

    void OnEnable() override;
    static void Describe(eng::Fields<UI_SetNewHighScoreText>& f);
};
