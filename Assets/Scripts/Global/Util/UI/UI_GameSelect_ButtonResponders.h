#pragma once
// The game-select screen's buttons.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class UI_GameSelect_ButtonResponders : public eng::Component {
public:
    void OnButtonQuellanClicked();  // click; "QUELLAN_SELECTED"
    void OnButtonBrakkusClicked();  // click; "BRAKKUS_SELECTED"
    void OnButtonExitGame();        // quits, no click

    static void Describe(eng::Fields<UI_GameSelect_ButtonResponders>& f);
};
