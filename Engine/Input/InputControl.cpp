/*
 * Converts controls and bindings to text and back, and builds the ready-made composites. The work
 * is layered: a binding is one control or four joined by slashes, and a control passes its key
 * name through the escape functions. Escaping keeps separators out of names, so callers can split
 * the text by plain search before anything is unescaped. ParseControl and ParseBinding write their
 * result only on success, while UnescapeBindingName may leave a partial name behind when it fails.
 */
#include "Engine/Input/InputControl.h"

#include <cstring>

namespace eng {
namespace {

constexpr std::string_view kSeparators = ",;=/|%";

// substr stops at the end of a short string, so "ke" simply compares unequal to "key:".
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

InputBinding InputBinding::ArrowKeys() {
    // The order is negative x, positive x, negative y, positive y. Down comes before up because +y
    // points up in action values.
    return Composite(InputControl::Key(SDL_SCANCODE_LEFT), InputControl::Key(SDL_SCANCODE_RIGHT),
                     InputControl::Key(SDL_SCANCODE_DOWN), InputControl::Key(SDL_SCANCODE_UP));
}
InputBinding InputBinding::Wasd() {
    return Composite(InputControl::Key(SDL_SCANCODE_A), InputControl::Key(SDL_SCANCODE_D),
                     InputControl::Key(SDL_SCANCODE_S), InputControl::Key(SDL_SCANCODE_W));
}
InputBinding InputBinding::DPad() {
    return Composite(
        InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
        InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_UP));
}

std::string EscapeBindingName(std::string_view name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the
        // control-character test below; as unsigned they are copied unchanged.
        unsigned char u = static_cast<unsigned char>(c);
        // '%' is itself in the separator list, which keeps decoding unambiguous. A ';' (0x3B)
        // becomes "%3B".
        if (kSeparators.find(c) != std::string_view::npos || u < 0x20) {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool UnescapeBindingName(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be present: in "A%3" the sign is at index 1, and 1 + 2 reaches the size
        // 3, so the text is refused.
        if (i + 2 >= text.size()) return false;
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own increment passes the '%'.
        i += 2;
    }
    return true;
}

std::string FormatControl(const InputControl& c) {
    switch (c.device) {
        case InputDevice::Key: {
            const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(c.code));
            if (!name || !*name) return "key:#" + std::to_string(c.code);  // no name: keep the number
            return "key:" + EscapeBindingName(name);
        }
        case InputDevice::PadButton: {
            const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.code));
            return std::string("pad:") + (name ? name : "?");
        }
        case InputDevice::PadAxis: {
            const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(c.code));
            std::string s = std::string("pad:") + (name ? name : "?");
            // The sign names one half of the axis; a direction of 0 adds none and means the whole
            // axis.
            if (c.direction > 0) s += '+';
            if (c.direction < 0) s += '-';
            return s;
        }
        case InputDevice::PadStick:
            return c.code == static_cast<int16_t>(PadStick::Right) ? "stick:right" : "stick:left";
        case InputDevice::AnyButton: return "any";
        case InputDevice::None: break;
    }
    return "none";
}

bool ParseControl(std::string_view text, InputControl& out) {
    if (StartsWith(text, "key:")) {
        std::string_view name = text.substr(4);
        if (StartsWith(name, "#")) {
            int code = 0;
            // The size includes the '#', so one to three digits are allowed, which also keeps the
            // sum below from overflowing.
            if (name.size() < 2 || name.size() > 4) return false;
            for (char ch : name.substr(1)) {
                if (ch < '0' || ch > '9') return false;
                code = code * 10 + (ch - '0');
            }
            // Refuses 0 and numbers past SDL's table before the cast to a scancode.
            if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return false;
            out = InputControl::Key(static_cast<SDL_Scancode>(code));
            return true;
        }
        std::string unescaped;
        if (name.empty() || !UnescapeBindingName(name, unescaped)) return false;
        SDL_Scancode s = SDL_GetScancodeFromName(unescaped.c_str());
        if (s == SDL_SCANCODE_UNKNOWN) return false;
        out = InputControl::Key(s);
        return true;
    }
    if (StartsWith(text, "pad:")) {
        std::string name(text.substr(4));
        int8_t direction = 0;
        // The sign is taken off before the SDL lookup, which expects the bare name: "leftx-"
        // becomes "leftx" with direction -1.
        if (!name.empty() && (name.back() == '+' || name.back() == '-')) {
            direction = name.back() == '+' ? 1 : -1;
            name.pop_back();
        }
        if (name.empty()) return false;
        SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis != SDL_CONTROLLER_AXIS_INVALID) {
            out = InputControl::Axis(axis, direction);
            return true;
        }
        SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        // Only axes have halves, so a button name with a sign, such as "pad:a+", is refused.
        if (button == SDL_CONTROLLER_BUTTON_INVALID || direction != 0) return false;
        out = InputControl::Button(button);
        return true;
    }
    if (text == "any") {
        out = InputControl::AnyButton();
        return true;
    }
    if (text == "stick:left") {
        out = InputControl::Stick(PadStick::Left);
        return true;
    }
    if (text == "stick:right") {
        out = InputControl::Stick(PadStick::Right);
        return true;
    }
    return false;
}

std::string FormatBinding(const InputBinding& b) {
    if (!b.composite) return FormatControl(b.control);
    std::string s = "comp:";
    for (size_t i = 0; i < b.parts.size(); ++i) {
        // A slash inside a key name is already written as %2F, so this one can only be a divider.
        if (i) s += '/';
        s += FormatControl(b.parts[i]);
    }
    return s;
}

bool ParseBinding(std::string_view text, InputBinding& out) {
    if (!StartsWith(text, "comp:")) {
        InputControl c;
        if (!ParseControl(text, c)) return false;
        out = InputBinding::Of(c);
        return true;
    }
    text.remove_prefix(5);
    InputBinding b;
    b.composite = true;
    for (size_t i = 0; i < 4; ++i) {
        size_t slash = text.find('/');
        std::string_view part = i < 3 ? text.substr(0, slash) : text;
        // Exactly four parts are required: each of the first three must end at a slash, and the
        // last may not contain one.
        if ((i < 3 && slash == std::string_view::npos) || (i == 3 && text.find('/') != std::string_view::npos))
            return false;
        // A stick already gives two axes, so it cannot serve as one direction of a composite.
        if (!ParseControl(part, b.parts[i]) || b.parts[i].device == InputDevice::PadStick) return false;
        if (i < 3) text.remove_prefix(slash + 1);
    }
    out = b;
    return true;
}

}  // namespace eng
