#pragma once
// The game-over screen's no-high-score panel: the score of the game just played.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIGraphic.h"

class UI_SetNoHighScoreText : public eng::Component {
public:
    eng::Ref<eng::UIText> m_gcNoHigh;

    void OnEnable() override;
    static void Describe(eng::Fields<UI_SetNoHighScoreText>& f);
};
