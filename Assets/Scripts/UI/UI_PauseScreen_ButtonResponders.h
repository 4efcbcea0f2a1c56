#pragma once
// The pause screen's two buttons.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class UI_PauseScreen_ButtonResponders : public eng::Component {
public:
    /// Ignored while the press that opened the pause screen is still down; otherwise a
    /// click and the game goes on.
    void OnButtonResumePressed();
    /// Click, unpause, "_HIDE_PAUSE", then "_BEING_EXIT_GAME" (the in-game state ends the game).
    void OnQuitButtonPressed();

    static void Describe(eng::Fields<UI_PauseScreen_ButtonResponders>& f);
};
