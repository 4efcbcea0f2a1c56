#include "Player/ControlBindings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/UI/InputHint.h"
#include "Global/Core/GameGlobals.h"
#include "Player/PlayerActions.h"

using eng::InputBinding;
using eng::InputControl;
using eng::InputDevice;

namespace {

using P = PlayerActions;
constexpr std::array<ControlBindings::SAction, 11> kActions{{
    {P::s_sMoveUp, "MOVE UP"},
    {P::s_sMoveDown, "MOVE DOWN"},
    {P::s_sMoveLeft, "MOVE LEFT"},
    {P::s_sMoveRight, "MOVE RIGHT"},
    {P::s_sFireUp, "FIRE UP"},
    {P::s_sFireDown, "FIRE DOWN"},
    {P::s_sFireLeft, "FIRE LEFT"},
    {P::s_sFireRight, "FIRE RIGHT"},
    {P::s_sPause, "PAUSE"},
    {P::s_sConfirm, "CONFIRM"},
    {P::s_sBack, "BACK"},
}};

bool IsRebindable(std::string_view name) {
    return std::any_of(kActions.begin(), kActions.end(), [&](const auto& a) { return a._sName == name; });
}

bool OfDevice(const InputControl& c, ControlBindings::EDevice device) {
    if (device == ControlBindings::EDevice::_KEYBOARD) return c.device == InputDevice::Key;
    return c.device == InputDevice::PadButton || (c.device == InputDevice::PadAxis && c.direction != 0);
}

/// Index of the first single-control binding of `device`, or -1.
int SlotOf(const std::vector<InputBinding>& bindings, ControlBindings::EDevice device) {
    for (size_t i = 0; i < bindings.size(); ++i)
        if (!bindings[i].composite && OfDevice(bindings[i].control, device)) return static_cast<int>(i);
    return -1;
}

void SetBindings(eng::InputAction& action, const std::vector<InputBinding>& bindings) {
    action.ClearBindings();
    for (const InputBinding& b : bindings) action.AddBinding(b);
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

std::string PadButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "L3";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "R3";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "D-PAD UP";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D-PAD DOWN";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "D-PAD LEFT";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D-PAD RIGHT";
        case SDL_CONTROLLER_BUTTON_MISC1: return "SHARE";
        default: break;
    }
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name ? Upper(name) : "?";
}

std::string PadAxisName(int axis, int direction) {
    const bool neg = direction < 0;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return neg ? "L STICK LEFT" : "L STICK RIGHT";
        case SDL_CONTROLLER_AXIS_LEFTY: return neg ? "L STICK UP" : "L STICK DOWN";
        case SDL_CONTROLLER_AXIS_RIGHTX: return neg ? "R STICK LEFT" : "R STICK RIGHT";
        case SDL_CONTROLLER_AXIS_RIGHTY: return neg ? "R STICK UP" : "R STICK DOWN";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "LT";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "RT";
        default: return "?";
    }
}

}  // namespace

std::span<const ControlBindings::SAction> ControlBindings::Actions() { return kActions; }

PlayerActions& ControlBindings::Current() {
    if (!s_current) s_current = std::make_unique<PlayerActions>(nullptr);
    return *s_current;
}

void ControlBindings::Changed() {
    ++s_uGeneration;
    eng::InputHint::NamesChanged();
    const std::string text = Current().GetCurrentBindingsString();
    for (PlayerActions* set : PlayerActions::LiveSets()) set->LoadBindingsFromString(text);
}

void ControlBindings::ApplyTo(PlayerActions& set) {
    // Untouched bindings are the set's own defaults already.
    if (s_uGeneration != 0) set.LoadBindingsFromString(Current().GetCurrentBindingsString());
}

void ControlBindings::LoadPlayerPrefs() {
    // The hints name whatever is bound now: "{Confirm}" reads ENTER until the player changes it.
    eng::InputHint::SetNamer([](std::string_view action, eng::PlayerDevice device) {
        if (!IsRebindable(action)) return std::string();
        return BoundName(action, device == eng::PlayerDevice::Gamepad ? EDevice::_GAMEPAD : EDevice::_KEYBOARD);
    });
    eng::PrefsStore& store = GameGlobals::Store();
    s_bFireTowardMove = store.GetInt(s_sKEY_FireTowardMove, 0) != 0;
    PlayerActions& current = Current();
    current.SetDefaultBindings();
    const std::string text = store.GetString(PlayerActions::s_sKEY_InputBindings);
    if (!text.empty() && !current.LoadBindingsFromString(text))
        eng::Log::Warning("Stored input bindings do not read; playing with the defaults.");
    Changed();
}

InputControl ControlBindings::Bound(std::string_view action, EDevice device) {
    const eng::InputAction* a = IsRebindable(action) ? Current().Find(action) : nullptr;
    if (!a) return {};
    const int slot = SlotOf(a->Bindings(), device);
    return slot < 0 ? InputControl{} : a->Bindings()[static_cast<size_t>(slot)].control;
}

bool ControlBindings::Rebind(std::string_view action, EDevice device, InputControl control) {
    PlayerActions& current = Current();
    eng::InputAction* target = IsRebindable(action) ? current.Find(action) : nullptr;
    if (!target || !OfDevice(control, device)) return false;
    const InputControl old = Bound(action, device);
    if (old == control) return true;
    // Whoever had the new control takes the old one (or loses it when there is none).
    for (const SAction& other : kActions) {
        eng::InputAction* a = current.Find(other._sName);
        std::vector<InputBinding> bindings = a->Bindings();
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (bindings[i].composite || !(bindings[i].control == control)) continue;
            if (a == target || !old.IsValid()) bindings.erase(bindings.begin() + static_cast<long>(i--));
            else bindings[i].control = old;
        }
        SetBindings(*a, bindings);
    }
    std::vector<InputBinding> bindings = target->Bindings();
    const int slot = SlotOf(bindings, device);
    if (slot < 0) bindings.push_back(InputBinding::Of(control));
    else bindings[static_cast<size_t>(slot)].control = control;
    SetBindings(*target, bindings);

    eng::PrefsStore& store = GameGlobals::Store();
    store.SetString(PlayerActions::s_sKEY_InputBindings, current.GetCurrentBindingsString());
    store.Save();
    Changed();
    return true;
}

void ControlBindings::ResetToDefaults() {
    Current().SetDefaultBindings();
    eng::PrefsStore& store = GameGlobals::Store();
    store.DeleteKey(PlayerActions::s_sKEY_InputBindings);
    store.Save();
    Changed();
}

void ControlBindings::SetFireTowardMove(bool bOn) {
    s_bFireTowardMove = bOn;
    eng::PrefsStore& store = GameGlobals::Store();
    store.SetInt(s_sKEY_FireTowardMove, bOn ? 1 : 0);
    store.Save();
}

std::string ControlBindings::DisplayName(const InputControl& c) {
    switch (c.device) {
        case InputDevice::Key:
            switch (c.code) {
                case SDL_SCANCODE_RETURN: return "ENTER";
                case SDL_SCANCODE_ESCAPE: return "ESC";
                default: return Upper(SDL_GetScancodeName(static_cast<SDL_Scancode>(c.code)));
            }
        case InputDevice::PadButton: return PadButtonName(c.code);
        case InputDevice::PadAxis: return PadAxisName(c.code, c.direction);
        default: return "-";
    }
}

std::string ControlBindings::BoundName(std::string_view action, EDevice device) {
    return DisplayName(Bound(action, device));
}

void ControlBindings::ResetToProcessStart() {
    eng::InputHint::SetNamer(nullptr);
    s_current.reset();
    s_bFireTowardMove = false;
    s_uGeneration = 0;
}
