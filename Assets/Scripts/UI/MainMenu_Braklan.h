#pragma once
// Game B's main menu: the game A menu without a credits panel, fading the canvas's own
// canvas group, and selecting nothing when its fade-in completes (the UI input object's
// first selection does that).
#include "Engine/UI/CanvasGroup.h"
#include "UI/MainMenu.h"

class MainMenu_Braklan : public MainMenu {
public:
    /// The canvas group of m_goCanvas; taken when the menu first becomes active.
    eng::Ref<eng::CanvasGroup> m_gcCanvasGroup;

    void OnStart() override;
    /// Only the canvas and the input object go off; the panels are left as they are.
    void OnHideInstant() override;

    static void Describe(eng::Fields<MainMenu_Braklan>& f);

protected:
    /// The canvas's group, taken now if the menu is shown before it first became active.
    eng::CanvasGroup* FadeGroup() override;
    void OnFadeInComplete() override {}
};
