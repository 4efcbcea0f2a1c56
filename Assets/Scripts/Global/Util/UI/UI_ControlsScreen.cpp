#include "Global/Util/UI/UI_ControlsScreen.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputDevices.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/UIEventSystem.h"
#include "Engine/UI/UIGraphic.h"
#include "Engine/UI/UISystem.h"
#include "Global/Core/GAssert.h"
#include "UI/MainMenu.h"
#include "UI/UiGameLink.h"

using eng::InputControl;
using EDevice = ControlBindings::EDevice;

namespace {

constexpr float kPressPoint = 0.5f;

uint64_t FrameNow() { return eng::World::Current().FrameCount(); }

}  // namespace

// ---- the screen ---------------------------------------------------------------------------------

void UI_ControlsScreen::OnCreate() {
    GAssert::Assert(static_cast<bool>(m_gcEventSystem), "UI_ControlsScreen: no event system!", __LINE__, __func__,
                    __FILE__);
}

MainMenu* UI_ControlsScreen::Menu() const { return gameObject()->GetComponentInParent<MainMenu>(); }

void UI_ControlsScreen::SetMenuInput(bool bOn) const {
    if (const MainMenu* menu = Menu(); menu && menu->m_goEventSystem) menu->m_goEventSystem->SetActive(bOn);
}

void UI_ControlsScreen::Open() {
    UiGameLink::PlayButtonClicked();
    // Back returns to the button that opened the screen, as the other settings screens do.
    const eng::UISystem* ui = eng::UISystem::Current();
    m_goOpenerButton = ui && ui->Selected() ? ui->Selected()->gameObject() : nullptr;
    MainMenu* menu = Menu();
    if (menu && menu->m_gcSettingsGroup) menu->m_gcSettingsGroup->gameObject()->SetActive(false);
    SetMenuInput(false);
    if (eng::Toggle* t = m_gcFireTowardMove.Get()) t->SetIsOn(ControlBindings::FireTowardMove());
    gameObject()->SetActive(true);
    if (eng::UIEventSystem* es = m_gcEventSystem.Get()) es->RequestFirstSelection();
}

void UI_ControlsScreen::Close() {
    // The key that ended a capture is not also a "back".
    if (m_bCapturing || m_uCaptureEndFrame == FrameNow()) return;
    UiGameLink::PlayButtonClicked();
    gameObject()->SetActive(false);
    SetMenuInput(true);
    if (MainMenu* menu = Menu()) menu->ReturnToSettings(m_goOpenerButton.Get());
    m_goOpenerButton.Reset();
}

void UI_ControlsScreen::OnResetPressed() {
    UiGameLink::PlayButtonClicked();
    ControlBindings::ResetToDefaults();
}

void UI_ControlsScreen::OnFireTowardMoveChanged(bool bOn) {
    UiGameLink::PlayButtonClicked();
    ControlBindings::SetFireTowardMove(bOn);
}

void UI_ControlsScreen::BeginCapture(std::string_view action, EDevice device) {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input || m_bCapturing) return;
    UiGameLink::PlayButtonClicked();
    m_bCapturing = true;
    m_sAction = action;
    m_eDevice = device;
    // What is held now (the press that chose the cell) is not the answer.
    m_held = HeldNow(input->Devices());
    if (eng::UIEventSystem* es = m_gcEventSystem.Get()) es->keyboardNavigation = false;
}

bool UI_ControlsScreen::IsCapturing(std::string_view action, EDevice device) const {
    return m_bCapturing && m_sAction == action && m_eDevice == device;
}

void UI_ControlsScreen::OnFrame() {
    // The menu left settings under us (a game start): go with it.
    if (const MainMenu* menu = Menu(); menu && menu->GetMenuState() != MainMenu::EMainMenuState::_IDLEIN_SETTINGS) {
        m_bCapturing = false;
        if (eng::UIEventSystem* es = m_gcEventSystem.Get()) es->keyboardNavigation = true;
        gameObject()->SetActive(false);
        return;
    }
    if (m_bCapturing) Capture();
}

void UI_ControlsScreen::Capture() {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    const SHeld now = HeldNow(input->Devices());
    const EDevice other = m_eDevice == EDevice::_KEYBOARD ? EDevice::_GAMEPAD : EDevice::_KEYBOARD;
    if (const InputControl c = NewlyPressed(m_held, now, m_eDevice); c.IsValid()) {
        ControlBindings::Rebind(m_sAction, m_eDevice, c);
        EndCapture();
    } else if (NewlyPressed(m_held, now, other).IsValid()) {
        EndCapture();
    }
    m_held = now;
}

void UI_ControlsScreen::EndCapture() {
    m_bCapturing = false;
    m_uCaptureEndFrame = FrameNow();
    if (eng::UIEventSystem* es = m_gcEventSystem.Get()) es->keyboardNavigation = true;
    // The key that answered stays with the capture: it neither moves nor submits afterwards.
    if (eng::InputSystem* input = eng::InputSystem::Current()) input->ScreenChanged();
}

UI_ControlsScreen::SHeld UI_ControlsScreen::HeldNow(const eng::InputDevices& devices) {
    SHeld held;
    for (int s = 1; s < SDL_NUM_SCANCODES; ++s) held.keys[s] = devices.IsKeyDown(static_cast<SDL_Scancode>(s));
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        held.buttons[b] = devices.Value(InputControl::Button(static_cast<SDL_GameControllerButton>(b))) >= kPressPoint;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const auto axis = static_cast<SDL_GameControllerAxis>(a);
        held.axisHalves[a * 2] = devices.Value(InputControl::Axis(axis, -1)) >= kPressPoint;
        held.axisHalves[a * 2 + 1] = devices.Value(InputControl::Axis(axis, +1)) >= kPressPoint;
    }
    return held;
}

InputControl UI_ControlsScreen::NewlyPressed(const SHeld& before, const SHeld& now, EDevice device) {
    if (device == EDevice::_KEYBOARD) {
        for (int s = 1; s < SDL_NUM_SCANCODES; ++s)
            if (now.keys[s] && !before.keys[s]) return InputControl::Key(static_cast<SDL_Scancode>(s));
        return {};
    }
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (now.buttons[b] && !before.buttons[b]) return InputControl::Button(static_cast<SDL_GameControllerButton>(b));
    for (int i = 0; i < SDL_CONTROLLER_AXIS_MAX * 2; ++i)
        if (now.axisHalves[i] && !before.axisHalves[i])
            return InputControl::Axis(static_cast<SDL_GameControllerAxis>(i / 2), i % 2 ? +1 : -1);
    return {};
}

void UI_ControlsScreen::Describe(eng::Fields<UI_ControlsScreen>& f) {
    f.Field("m_gcEventSystem", &UI_ControlsScreen::m_gcEventSystem);
    f.Field("m_gcFireTowardMove", &UI_ControlsScreen::m_gcFireTowardMove);
    f.Operation("Open", &UI_ControlsScreen::Open);
    f.Operation("Close", &UI_ControlsScreen::Close);
    f.Operation("OnResetPressed", &UI_ControlsScreen::OnResetPressed);
    f.Operation("OnFireTowardMoveChanged", &UI_ControlsScreen::OnFireTowardMoveChanged);
}

ENG_REGISTER_COMPONENT(UI_ControlsScreen)

// ---- one cell -----------------------------------------------------------------------------------

void UI_ControlsBindingCell::OnClicked() {
    if (UI_ControlsScreen* screen = gameObject()->GetComponentInParent<UI_ControlsScreen>())
        screen->BeginCapture(action, Device());
}

void UI_ControlsBindingCell::OnFrame() {
    const UI_ControlsScreen* screen = gameObject()->GetComponentInParent<UI_ControlsScreen>();
    eng::UIText* label = gameObject()->GetComponentInChildren<eng::UIText>();
    if (!label) return;
    // Names change rarely: the words are made again only after a change or a capture.
    const bool bWaiting = screen && screen->IsCapturing(action, Device());
    if (m_bShown && bWaiting == m_bShownWaiting && ControlBindings::Generation() == m_uShownGeneration) return;
    m_bShown = true;
    m_bShownWaiting = bWaiting;
    m_uShownGeneration = ControlBindings::Generation();
    label->SetText(bWaiting ? (gamepad ? "PRESS A BUTTON" : "PRESS A KEY")
                            : ControlBindings::BoundName(action, Device()));
}

void UI_ControlsBindingCell::Describe(eng::Fields<UI_ControlsBindingCell>& f) {
    f.Field("action", &UI_ControlsBindingCell::action);
    f.Field("gamepad", &UI_ControlsBindingCell::gamepad);
    f.Operation("OnClicked", &UI_ControlsBindingCell::OnClicked);
}

ENG_REGISTER_COMPONENT(UI_ControlsBindingCell)
