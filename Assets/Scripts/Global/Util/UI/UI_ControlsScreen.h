#pragma once
// The controls screen of a main menu's settings: one row per rebindable action with its key
// and its pad control, the one-handed fire mode, "reset to defaults" and back. It covers the
// settings panel and takes the UI's input through its own event system.
//
// Choosing a cell waits for the next key (keyboard column) or pad button or stick direction
// (gamepad column) and binds it; a press of the other device gives up. While it waits the UI
// moves and submits nothing, so any key may be chosen, Escape and Enter too.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <SDL.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Input/InputControl.h"
#include "Engine/UI/Selectable.h"
#include "Player/ControlBindings.h"

namespace eng {
class UIEventSystem;
class InputDevices;
}  // namespace eng
class MainMenu;

class UI_ControlsScreen : public eng::Component {
public:
    eng::Ref<eng::UIEventSystem> m_gcEventSystem;  // this screen's own UI input switch
    eng::Ref<eng::Toggle> m_gcFireTowardMove;

    /// From the settings panel's CONTROLS button.
    void Open();
    /// Back to the settings panel (the back button and Cancel).
    void Close();
    void OnResetPressed();
    void OnFireTowardMoveChanged(bool bOn);
    /// Waits for the new control of `action`'s slot of `device`.
    void BeginCapture(std::string_view action, ControlBindings::EDevice device);
    bool IsCapturing(std::string_view action, ControlBindings::EDevice device) const;
    bool IsCapturing() const { return m_bCapturing; }

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(eng::Fields<UI_ControlsScreen>& f);

private:
    struct SHeld {
        std::array<bool, SDL_NUM_SCANCODES> keys{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<bool, SDL_CONTROLLER_AXIS_MAX * 2> axisHalves{};  // negative, positive
    };
    static SHeld HeldNow(const eng::InputDevices& devices);
    /// A control held now that was not at the last look, of either device.
    static eng::InputControl NewlyPressed(const SHeld& before, const SHeld& now, ControlBindings::EDevice device);
    void Capture();
    void EndCapture();
    eng::Ref<eng::GameObject> m_goOpenerButton;  // selected again on the way back
    MainMenu* Menu() const;
    void SetMenuInput(bool bOn) const;

    bool m_bCapturing = false;
    std::string_view m_sAction;
    ControlBindings::EDevice m_eDevice = ControlBindings::EDevice::_KEYBOARD;
    SHeld m_held;
    uint64_t m_uCaptureEndFrame = 0;
};

/// One key or pad cell of the controls screen: shows the bound control, and rebinds on click.
class UI_ControlsBindingCell : public eng::Component {
public:
    std::string action;    // a PlayerActions action name
    bool gamepad = false;  // the pad column, else the keyboard one

    void OnClicked();
    void OnFrame() override;

    static void Describe(eng::Fields<UI_ControlsBindingCell>& f);

private:
    ControlBindings::EDevice Device() const {
        return gamepad ? ControlBindings::EDevice::_GAMEPAD : ControlBindings::EDevice::_KEYBOARD;
    }

    bool m_bShown = false;
    bool m_bShownWaiting = false;
    uint32_t m_uShownGeneration = 0;
};
