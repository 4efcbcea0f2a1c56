#pragma once
// A game's main menu: one canvas with three panels (buttons, settings, credits). The whole
// menu fades in and out on the game clock; the panels switch instantly. Buttons never change
// the game's state themselves: their responders send events the front-end states act on.
//
// Template layout (UI_MainMenu_Quellan): the root carries the Canvas, this component and the
// button responders; "EventSystem" (the menu's UI input object, with the
// UI_ForceEventSystem_FirstButton) and "Screen" (master canvas group) hold the rest.
#include <cstdint>

#include "Engine/Data/EnumNames.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/CanvasGroup.h"

class UI_ForceEventSystem_FirstButton;

class MainMenu : public eng::Component {
public:
    enum class EMainMenuState : int32_t {
        _FADE_MASTER_IN = 0,
        _FADE_MASTER_OUT = 1,
        _FADE_BUTTONS_IN = 2,
        _FADE_SETTINGS_IN = 3,
        _FADE_CREDITS_IN = 4,
        _IDLEIN_BUTTONS = 5,
        _IDLEIN_SETTINGS = 6,
        _IDLEIN_CREDITS = 7,
    };
    friend constexpr auto EnumNamesOf(EMainMenuState) {
        return eng::EnumNames("_FADE_MASTER_IN", "_FADE_MASTER_OUT", "_FADE_BUTTONS_IN", "_FADE_SETTINGS_IN",
                              "_FADE_CREDITS_IN", "_IDLEIN_BUTTONS", "_IDLEIN_SETTINGS", "_IDLEIN_CREDITS");
    }

    eng::Ref<eng::GameObject> m_goEventSystem;
    eng::Ref<eng::GameObject> m_goCanvas;
    eng::Ref<eng::CanvasGroup> m_gcMasterGroup;
    eng::Ref<eng::CanvasGroup> m_gcButtonsGroup;
    eng::Ref<eng::CanvasGroup> m_gcSettingsGroup;
    eng::Ref<eng::CanvasGroup> m_gcCreditsGroup;
    eng::Ref<UI_ForceEventSystem_FirstButton> m_gcESHandler;
    eng::Ref<eng::GameObject> m_goSettingsPrimaryButton;
    eng::Ref<eng::GameObject> m_goMenuPrimaryButton;
    EMainMenuState m_iMenuState = EMainMenuState::_IDLEIN_BUTTONS;

    /// First activation: reference checks, then OnHideInstant.
    void OnStart() override;
    void OnFrame() override;

    /// Called by the game instance at every game start: hides the menu at once.
    virtual void SetDefaults();
    /// Fades the menu in from nothing; the primary button is selected once it is fully in.
    virtual void OnShow();
    /// Fades the menu out, then hides it.
    virtual void OnHide();
    /// Hides the menu at once while the high-score table covers it (input off).
    virtual void OnHideMainCanvas();
    virtual void OnShowMainCanvas();
    /// Hidden at once: button panel reset to shown, the other panels hidden, canvas and input off.
    virtual void OnHideInstant();

    void ShowSettings() { m_iMenuState = EMainMenuState::_FADE_SETTINGS_IN; }
    /// The settings again, from a screen they opened, with that screen's button selected.
    void ReturnToSettings(eng::GameObject* goOpener) {
        m_goSettingsReturnButton = goOpener;
        ShowSettings();
    }
    void ShowMainMenu() { m_iMenuState = EMainMenuState::_FADE_BUTTONS_IN; }
    void ShowCredits() { m_iMenuState = EMainMenuState::_FADE_CREDITS_IN; }
    EMainMenuState GetMenuState() const { return m_iMenuState; }

    static void Describe(eng::Fields<MainMenu>& f);

protected:
    /// The group the whole-menu fade works on.
    virtual eng::CanvasGroup* FadeGroup() { return m_gcMasterGroup.Get(); }
    /// What happens once the fade-in is complete (the game A menu selects its primary button).
    virtual void OnFadeInComplete();
    /// `show` shown, alpha 1 and interactable; the other panels hidden.
    void ShowOnlyPanel(eng::CanvasGroup* show);
    void SelectButton(eng::GameObject* goButton);
    static void SetPanel(eng::CanvasGroup* group, bool bShown);
    void SetInputActive(bool bActive);
    void SetCanvasActive(bool bActive);

    eng::Ref<eng::GameObject> m_goSettingsReturnButton;  // selected when the settings come back
};
