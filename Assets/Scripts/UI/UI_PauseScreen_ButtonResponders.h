#pragma once
// The pause screen's two buttons, and Cancel (Escape, Backspace, the pad's B or Back), which
// resumes.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class UI_PauseScreen_ButtonResponders : public eng::Component {
public:
    /// Ignored while the press that opened the pause screen is still down; otherwise a
    /// click and the game goes on.
    void OnButtonResumePressed();
    /// Click, unpause, "_HIDE_PAUSE", then "_BEING_EXIT_GAME" (the in-game state ends the game).
    void OnQuitButtonPressed();
    /// The screen's onCancel: a click and the game goes on. A press that lands here was made
    /// on the pause screen (the one that paused was let go before it showed).
    void OnCancelPressed();

    static void Describe(eng::Fields<UI_PauseScreen_ButtonResponders>& f);
};
