#pragma once
// The comfort settings: screen shake, flash reduction, CRT look and rumble, each applied and
// stored the moment it changes. One screen over whatever opened it: the COMFORT button of
// either main menu's settings or the SETTINGS button of the pause screen. While it is up the
// opener's UI input is off; BACK (or Cancel) gives it back and selects the opening button.
// Opened over the pause screen it closes by itself when the game goes on (Cancel there also
// resumes the game, as on the pause screen).
//
// Template layout (UI_ComfortSettings): the root carries the Canvas and this component;
// "EventSystem" is the screen's UI input, "Screen" the rest (rows under "Screen/Panel").
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIGraphic.h"

class ComfortSettingsScreen : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_goEventSystem;
    eng::Ref<eng::GameObject> m_goCanvas;
    eng::Ref<eng::UIText> m_gcShakeValue;  // "FULL", "HALF", "OFF"
    eng::Ref<eng::UIText> m_gcCrtValue;    // "FULL", "LIGHT", "OFF"
    eng::Ref<eng::Toggle> m_gcFlashToggle;
    eng::Ref<eng::Toggle> m_gcRumbleToggle;

    void OnCreate() override;
    void OnStart() override { OnHide(); }
    void OnFrame() override;
    void OnDestroy() override;

    /// The live screen, or null.
    static ComfortSettingsScreen* Current();

    /// Shows the screen over the opener: `goOpenerInput` (its UI input object) goes off until
    /// the screen closes, then `goOpenerButton` is selected again.
    void Show(eng::GameObject* goOpenerInput, eng::GameObject* goOpenerButton);
    /// Hidden at once; the opener's input is not given back.
    void OnHide();
    bool IsShowing() const;

    // The rows' operations.
    void OnScreenShakePressed();  // FULL -> OFF -> HALF -> FULL
    void OnCrtStrengthPressed();  // FULL -> OFF -> LIGHT -> FULL
    void OnFlashReductionChanged(bool bOn);
    void OnRumbleChanged(bool bOn);
    /// BACK and Cancel: click, close, the opener takes input again.
    void OnBackPressed();

    static void Describe(eng::Fields<ComfortSettingsScreen>& f);

private:
    void ShowValues();

    eng::Ref<eng::GameObject> m_goOpenerInput;
    eng::Ref<eng::GameObject> m_goOpenerButton;
    bool m_bOpenedInPause = false;
    inline static eng::Ref<ComfortSettingsScreen> s_gcCurrent;
};

/// On a button that opens the comfort settings; `m_goOpenerInput` is its screen's UI input.
class UI_OpenComfortSettings : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_goOpenerInput;

    void OnPressed();

    static void Describe(eng::Fields<UI_OpenComfortSettings>& f) {
        f.Field("m_goOpenerInput", &UI_OpenComfortSettings::m_goOpenerInput);
        f.Operation("OnPressed", &UI_OpenComfortSettings::OnPressed);
    }
};
