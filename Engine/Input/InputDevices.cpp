#include "Engine/Input/InputDevices.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/Log.h"

namespace eng {
namespace {

constexpr float kDeviceSwitchDeflection = 0.5f;

float NormaliseAxis(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

InputDevices::~InputDevices() {
    for (Pad& p : m_pads)
        if (p.handle) SDL_GameControllerClose(p.handle);
}

InputDevices::Pad* InputDevices::FindPad(SDL_JoystickID id) {
    for (Pad& p : m_pads)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

InputDevices::Pad* InputDevices::FindOrAddPad(SDL_JoystickID id) {
    if (Pad* p = FindPad(id)) return p;
    for (Pad& p : m_pads) {
        if (!p.used) {
            p = Pad{};
            p.used = true;
            p.id = id;
            return &p;
        }
    }
    return nullptr;  // more pads than slots: the extra ones are ignored
}

void InputDevices::OpenPad(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("Input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    Pad* p = FindOrAddPad(id);
    if (!p || p->handle) {
        SDL_GameControllerClose(gc);  // already open, or no slot left
        return;
    }
    p->handle = gc;
    const char* name = SDL_GameControllerName(gc);
    Log::Info(std::string("Input: controller connected: ") + (name ? name : "(unnamed)"));
}

void InputDevices::RemovePad(SDL_JoystickID id) {
    Pad* p = FindPad(id);
    if (!p) return;
    if (p->handle) SDL_GameControllerClose(p->handle);
    *p = Pad{};
    m_controllerRemoved = true;
}

void InputDevices::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Scancode s = e.key.keysym.scancode;
            if (s <= SDL_SCANCODE_UNKNOWN || s >= SDL_NUM_SCANCODES) return;
            if (e.type == SDL_KEYDOWN) {
                if (e.key.repeat) return;  // auto-repeat is the actions' business
                m_keys[s] = true;
                m_keyTapped[s] = true;
                m_anyKeySinceLatch = true;
                m_lastDevice = PlayerDevice::Keyboard;
            } else {
                m_keys[s] = false;
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: RemovePad(e.cdevice.which); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return;
            Pad* p = FindOrAddPad(e.cbutton.which);
            if (!p) return;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            p->buttons[e.cbutton.button] = down;
            if (down) {
                p->tapped[e.cbutton.button] = true;
                m_lastDevice = PlayerDevice::Gamepad;
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
            Pad* p = FindOrAddPad(e.caxis.which);
            if (p) p->axes[e.caxis.axis] = NormaliseAxis(e.caxis.value);
            // A resting stick's drift does not count as the player picking up the pad.
            if (p && std::fabs(p->axes[e.caxis.axis]) > kDeviceSwitchDeflection) m_lastDevice = PlayerDevice::Gamepad;
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default: return;
    }
}

void InputDevices::EndLatch() {
    m_keyTapped.fill(false);
    for (Pad& p : m_pads) p.tapped.fill(false);
    m_anyKeyThisFrame = m_anyKeySinceLatch;
    m_anyKeySinceLatch = false;
}

float InputDevices::AxisValue(int axis, int direction) const {
    // The pad pushed furthest wins, so a resting pad does not dilute a moving one.
    float best = 0;
    auto consider = [&](const Pad& p) {
        float v = p.axes[axis];
        if (direction != 0) v = std::max(0.0f, v * static_cast<float>(direction));
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    for (const Pad& p : m_pads)
        if (p.used) consider(p);
    consider(m_virtual);
    return best;
}

float InputDevices::Value(const InputControl& c) const {
    switch (c.device) {
        case InputDevice::Key:
            if (c.code <= 0 || c.code >= SDL_NUM_SCANCODES) return 0;
            return m_keys[c.code] || m_keyTapped[c.code] ? 1.0f : 0.0f;
        case InputDevice::PadButton:
            if (c.code < 0 || c.code >= SDL_CONTROLLER_BUTTON_MAX) return 0;
            for (const Pad& p : m_pads)
                if (p.used && (p.buttons[c.code] || p.tapped[c.code])) return 1.0f;
            return 0;
        case InputDevice::PadAxis:
            if (c.code < 0 || c.code >= SDL_CONTROLLER_AXIS_MAX) return 0;
            return AxisValue(c.code, c.direction);
        case InputDevice::PadStick: return std::min(1.0f, StickValue(static_cast<PadStick>(c.code)).Length());
        case InputDevice::AnyButton: return AnyButtonDown() ? 1.0f : 0.0f;
        case InputDevice::None: break;
    }
    return 0;
}

bool InputDevices::AnyButtonDown() const {
    for (size_t s = 0; s < m_keys.size(); ++s)
        if (m_keys[s] || m_keyTapped[s]) return true;
    for (const Pad& p : m_pads)
        if (p.used)
            for (size_t b = 0; b < p.buttons.size(); ++b)
                if (p.buttons[b] || p.tapped[b]) return true;
    return false;
}

Vec2 InputDevices::StickValue(PadStick stick) const {
    const int ax = stick == PadStick::Left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
    const int ay = ax + 1;
    Vec2 best{};
    auto consider = [&](const Pad& p) {
        Vec2 v{p.axes[ax], -p.axes[ay]};
        if (v.LengthSquared() > best.LengthSquared()) best = v;
    };
    for (const Pad& p : m_pads)
        if (p.used) consider(p);
    consider(m_virtual);
    return best;
}

void InputDevices::SetVirtualStick(PadStick stick, Vec2 value) {
    const int ax = stick == PadStick::Left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
    m_virtual.axes[ax] = std::clamp(value.x, -1.0f, 1.0f);
    m_virtual.axes[ax + 1] = std::clamp(-value.y, -1.0f, 1.0f);
}

int InputDevices::ConnectedPadCount() const {
    int n = 0;
    for (const Pad& p : m_pads) n += p.used;
    return n;
}

int InputDevices::Rumble(float strength, uint32_t ms) const {
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    int n = 0;
    for (const Pad& p : m_pads)
        if (p.used && p.handle && SDL_GameControllerHasRumble(p.handle) &&
            SDL_GameControllerRumble(p.handle, motor, motor, ms) == 0)
            ++n;
    return n;
}

bool InputDevices::TakeControllerRemoved() {
    bool removed = m_controllerRemoved;
    m_controllerRemoved = false;
    return removed;
}

void InputDevices::ReleaseAll() {
    m_keys.fill(false);
    for (Pad& p : m_pads) {
        p.buttons.fill(false);
        p.axes.fill(0.0f);
    }
}

}  // namespace eng
