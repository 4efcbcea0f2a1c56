#include "Engine/Input/InputSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "Engine/Core/World.h"

namespace eng {
namespace {

InputSystem* g_current = nullptr;

constexpr size_t kReservedNames = 128;
constexpr size_t kReservedSets = 64;
constexpr size_t kReservedSticks = 8;
constexpr size_t kReservedRecording = 4096;

Vec2 Longer(Vec2 a, Vec2 b) { return b.LengthSquared() > a.LengthSquared() ? b : a; }

// Touch changes travel in scripts as events of a reserved name: "@touch <kind> <id> = x y".
constexpr std::string_view kTouchPrefix = "@touch ";
constexpr std::string_view kTouchKinds[] = {"down", "move", "up", "mouse", "finger", "release"};

std::string TouchEventName(const TouchEvent& e) {
    return std::string(kTouchPrefix) + std::string(kTouchKinds[static_cast<int>(e.kind)]) + " " + std::to_string(e.id);
}

// The device in use travels as "@device <name>".
constexpr std::string_view kDevicePrefix = "@device ";
constexpr std::string_view kDeviceNames[] = {"keyboard", "gamepad", "touch"};

std::string DeviceEventName(PlayerDevice d) {
    return std::string(kDevicePrefix) + std::string(kDeviceNames[static_cast<int>(d)]);
}

bool ParseDeviceEventName(std::string_view name, PlayerDevice& out) {
    if (name.substr(0, kDevicePrefix.size()) != kDevicePrefix) return false;
    name.remove_prefix(kDevicePrefix.size());
    const auto* found = std::find(std::begin(kDeviceNames), std::end(kDeviceNames), name);
    if (found == std::end(kDeviceNames)) return false;
    out = static_cast<PlayerDevice>(found - std::begin(kDeviceNames));
    return true;
}

bool ParseTouchEventName(std::string_view name, TouchEvent& out) {
    if (name.substr(0, kTouchPrefix.size()) != kTouchPrefix) return false;
    name.remove_prefix(kTouchPrefix.size());
    const size_t space = name.find(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view kind = name.substr(0, space), id = name.substr(space + 1);
    const auto* found = std::find(std::begin(kTouchKinds), std::end(kTouchKinds), kind);
    if (found == std::end(kTouchKinds)) return false;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), out.id);
    if (ec != std::errc() || end != id.data() + id.size()) return false;
    out.kind = static_cast<TouchEvent::Kind>(found - std::begin(kTouchKinds));
    return true;
}

}  // namespace

InputSystem::InputSystem() : m_ui("UI", this) {
    // Sets, names and sticks arrive at scene changes; reserving keeps even those cheap.
    m_names.reserve(kReservedNames);
    m_sets.reserve(kReservedSets);
    m_sticks.reserve(kReservedSticks);
    g_current = this;
    SetCurrent(this);
    m_touch.SetObserver([this](const TouchEvent& e) {
        // Changes arriving now are seen by the next latch.
        if (m_recording) m_record.Add(m_frame + 1, TouchEventName(e), e.position);
    });

    m_uiNavigate = &m_ui.AddTwoAxis("Navigate");
    m_uiNavigate->AddBinding(InputBinding::ArrowKeys())
        .AddBinding(InputBinding::Wasd())
        .AddBinding(InputBinding::DPad())
        .AddBinding(InputControl::Stick(PadStick::Left));
    m_uiSubmit = &m_ui.AddButton("Submit");
    m_uiSubmit->AddBinding(InputControl::Key(SDL_SCANCODE_RETURN))
        .AddBinding(InputControl::Key(SDL_SCANCODE_SPACE))
        .AddBinding(InputControl::Key(SDL_SCANCODE_KP_ENTER))
        .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_A))
        .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_START));
    m_uiCancel = &m_ui.AddButton("Cancel");
    m_uiCancel->AddBinding(InputControl::Key(SDL_SCANCODE_ESCAPE))
        .AddBinding(InputControl::Key(SDL_SCANCODE_BACKSPACE))
        .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_B))
        .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_BACK));
    m_uiAnyButton = &m_ui.AddButton("Any Button");
    m_uiAnyButton->AddBinding(InputControl::AnyButton());
}

InputSystem::~InputSystem() {
    for (InputActionSet* s : m_sets) s->m_system = nullptr;
    for (VirtualStick* v : m_sticks) v->m_system = nullptr;
    m_sets.clear();
    if (g_current == this) {
        g_current = nullptr;
        SetCurrent(nullptr);
    }
}

InputSystem* InputSystem::Current() { return g_current; }

// ---- registration --------------------------------------------------------------------------

int InputSystem::FindName(std::string_view name) const {
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].name == name) return static_cast<int>(i);
    return -1;
}

int InputSystem::InternName(std::string_view name) {
    int id = FindName(name);
    if (id >= 0) return id;
    m_names.emplace_back();
    m_names.back().name = std::string(name);
    return static_cast<int>(m_names.size() - 1);
}

void InputSystem::AddSet(InputActionSet* set) { m_sets.push_back(set); }

void InputSystem::RemoveSet(InputActionSet* set) {
    m_sets.erase(std::remove(m_sets.begin(), m_sets.end(), set), m_sets.end());
}

void InputSystem::AddStick(VirtualStick* stick) { m_sticks.push_back(stick); }

void InputSystem::RemoveStick(VirtualStick* stick) {
    m_sticks.erase(std::remove(m_sticks.begin(), m_sticks.end(), stick), m_sticks.end());
}

void InputSystem::SetVirtualSticksEnabled(bool enabled) {
    for (VirtualStick* v : m_sticks) v->SetEnabled(enabled);
}

// ---- events and the frame's latch ----------------------------------------------------------

void InputSystem::HandleEvent(const SDL_Event& e) {
    m_devices.HandleEvent(e);
    if (e.type == SDL_FINGERDOWN && e.tfinger.touchId != SDL_MOUSE_TOUCHID)
        m_devices.SetLastDevice(PlayerDevice::Touch);
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID)
        m_devices.SetLastDevice(PlayerDevice::Keyboard);
    if (m_scriptPlaying && m_scriptExclusive) return;  // a replay touches where its recording did
    m_touch.HandleEvent(e);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_touch.ReleaseAll();
}

void InputSystem::OnFrameBegin() {
    BeginFrame(World::HasCurrent() ? World::Current().time().unscaledDeltaTime : 1.0f / 60.0f);
}

void InputSystem::BeginFrame(float dt) {
    ++m_frame;
    for (NameSlot& n : m_names) {
        n.inject = n.injectNext;
        n.injectValue = n.injectNextValue;
        n.injectNext = false;
        n.feed = false;
        n.feedValue = {};
    }
    if (m_scriptPlaying) {
        while (m_scriptCursor < m_script.size() && m_script[m_scriptCursor].frame <= m_frame) {
            const int id = m_scriptIds[m_scriptCursor];
            if (id >= 0) {
                NameSlot& n = m_names[id];
                n.script = true;
                n.scriptValue = m_script[m_scriptCursor].value;
            } else if (id == -2) {
                m_lastDevice = m_scriptDevices[m_scriptCursor];
            } else {
                TouchEvent touch = m_scriptTouches[m_scriptCursor];
                touch.position = m_script[m_scriptCursor].value;
                m_touch.Apply(touch);
            }
            ++m_scriptCursor;
        }
    }
    if (!(m_scriptPlaying && m_scriptExclusive)) m_lastDevice = m_devices.LastDevice();
    if (m_recording && m_lastDevice != m_recordedDevice) {
        m_recordedDevice = m_lastDevice;
        m_record.Add(m_frame, DeviceEventName(m_lastDevice), Vec2{});
    }
    m_touch.Latch();
    UpdateSticks();

    // Buttons first: two-axis actions built from parts read the parts' values.
    for (InputActionSet* s : m_sets)
        for (auto& a : s->m_actions)
            if (a->Kind() == InputActionKind::Button) Resolve(*a, false);
    for (InputActionSet* s : m_sets)
        for (auto& a : s->m_actions)
            if (a->Kind() == InputActionKind::TwoAxis) Resolve(*a, false);
    for (InputActionSet* s : m_sets)
        for (auto& a : s->m_actions) {
            a->Latch(dt, s->IsEnabled());
            if (m_recording) Record(*a);
        }
    m_devices.EndLatch();
}

void InputSystem::ScreenChanged() {
    for (InputActionSet* s : m_sets)
        for (auto& a : s->m_actions) a->SpendIfHeld();
}

void InputSystem::UpdateSticks() {
    Vec2 padSticks[2] = {};
    const std::span<VirtualStick* const> all(m_sticks.data(), m_sticks.size());
    for (VirtualStick* v : m_sticks) {
        v->Update(m_touch.Points(), all);
        const Vec2 out = v->Output();
        if (v->TargetsStick()) {
            Vec2& pad = padSticks[static_cast<int>(v->TargetStick())];
            pad = Longer(pad, out);
        } else if (v->m_actionId >= 0 && v->IsHeld()) {
            NameSlot& n = m_names[v->m_actionId];
            n.feed = true;
            n.feedValue = Longer(n.feedValue, out);
        }
    }
    m_devices.SetVirtualStick(PadStick::Left, padSticks[0]);
    m_devices.SetVirtualStick(PadStick::Right, padSticks[1]);
}

// ---- what an action reads ------------------------------------------------------------------

Vec2 InputSystem::DeviceValue(const InputAction& a) const {
    if (a.Kind() == InputActionKind::Button) {
        float best = 0;
        for (const InputBinding& b : a.Bindings())
            if (!b.composite) best = std::max(best, std::fabs(m_devices.Value(b.control)));
        return {std::min(best, 1.0f), 0};
    }
    Vec2 best{};
    for (const InputBinding& b : a.Bindings()) {
        Vec2 v{};
        if (b.composite) {
            float p[4];
            for (int i = 0; i < 4; ++i) p[i] = std::fabs(m_devices.Value(b.parts[i]));
            v = {p[1] - p[0], p[3] - p[2]};
        } else if (b.control.device == InputDevice::PadStick) {
            v = m_devices.StickValue(static_cast<PadStick>(b.control.code));
        } else {
            v = {m_devices.Value(b.control), 0};
        }
        best = Longer(best, v);
    }
    return best;
}

void InputSystem::Resolve(InputAction& a, bool resolveParts) {
    const NameSlot* n =
        a.m_nameId >= 0 && a.m_nameId < static_cast<int>(m_names.size()) ? &m_names[a.m_nameId] : nullptr;
    if (n && n->inject) {
        a.m_source = n->injectValue;
        return;
    }
    if (n && n->script) {
        a.m_source = n->scriptValue;
        return;
    }
    if (m_scriptPlaying && m_scriptExclusive) {
        a.m_source = {};
        // Parts may still carry scripted values below.
    } else {
        a.m_source = DeviceValue(a);
    }
    if (a.Kind() == InputActionKind::Button) return;

    Vec2 raw = a.m_source;
    if (a.m_parts[0]) {
        float p[4];
        for (int i = 0; i < 4; ++i) {
            InputAction* part = a.m_parts[i];
            if (!part) {
                p[i] = 0;
                continue;
            }
            if (resolveParts) Resolve(*part, false);
            p[i] = std::fabs(part->m_source.x);
        }
        raw = Longer(raw, Vec2{p[1] - p[0], p[3] - p[2]});
    }
    if (n && n->feed && !(m_scriptPlaying && m_scriptExclusive)) raw = Longer(raw, n->feedValue);
    // Keys at a diagonal say (1, 1): the dead zone's clamp brings every source to length 1.
    a.m_source = ApplyRadialDeadZone(raw, a.m_deadZoneInner, a.m_deadZoneOuter);
}

// ---- scripted input ------------------------------------------------------------------------

void InputSystem::SetScriptedVector(std::string_view action, Vec2 value) {
    NameSlot& n = m_names[InternName(action)];
    n.injectNext = true;
    n.injectNextValue = value;
}

void InputSystem::PlayScript(const InputScript& script, bool devicesToo) {
    StopScript();
    m_script = script.Events();
    std::stable_sort(m_script.begin(), m_script.end(),
                     [](const InputScriptEvent& x, const InputScriptEvent& y) { return x.frame < y.frame; });
    m_scriptIds.clear();
    m_scriptTouches.assign(m_script.size(), TouchEvent{});
    m_scriptDevices.assign(m_script.size(), PlayerDevice::Keyboard);
    for (size_t i = 0; i < m_script.size(); ++i) {
        const std::string& name = m_script[i].action;
        if (ParseTouchEventName(name, m_scriptTouches[i])) m_scriptIds.push_back(-1);
        else if (ParseDeviceEventName(name, m_scriptDevices[i])) m_scriptIds.push_back(-2);
        else m_scriptIds.push_back(InternName(name));
    }
    m_scriptCursor = 0;
    m_scriptPlaying = true;
    m_scriptExclusive = !devicesToo;
}

void InputSystem::StopScript() {
    m_scriptPlaying = false;
    m_scriptExclusive = false;
    for (NameSlot& n : m_names) n.script = false;
}

void InputSystem::StartRecording() {
    m_record.Clear();
    m_record.Reserve(kReservedRecording);
    for (NameSlot& n : m_names) {
        n.recorded = false;
        n.recordedValue = {};
        n.recordedFrame = 0;
    }
    m_recordedDevice = PlayerDevice::Keyboard;  // what a replay starts with
    m_recording = true;
}

void InputSystem::Record(const InputAction& a) {
    if (a.m_nameId < 0) return;
    NameSlot& n = m_names[a.m_nameId];
    if (n.recordedFrame == m_frame) return;  // the first action of a name speaks for it
    n.recordedFrame = m_frame;
    const Vec2 value = a.m_source;
    if (n.recorded ? value == n.recordedValue : value == Vec2{}) return;
    n.recorded = true;
    n.recordedValue = value;
    m_record.Add(m_frame, n.name, value);
}

}  // namespace eng
