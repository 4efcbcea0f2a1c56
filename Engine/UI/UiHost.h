#pragma once
// What canvases and selectables ask of the UI system: the picture they lay out in, and which
// element is selected or held down. The UI system is the one host; the elements know only this.
#include "Engine/Core/Math.h"

namespace eng {

class Selectable;

class UiHost {
public:
    /// The host of this run (the UI system constructed last and still alive), or null.
    static UiHost* Current() { return s_current; }

    /// The resolution canvases lay out in unless they name their own: the game's picture.
    virtual Vec2 ReferenceSize() const = 0;
    virtual Selectable* Selected() const = 0;
    /// Selects `s` (null clears): the old one hears onDeselect, the new one onSelect.
    virtual void SetSelected(Selectable* s) = 0;
    /// The element held down by the pointer.
    virtual Selectable* Pressed() const = 0;

protected:
    UiHost() = default;
    virtual ~UiHost() = default;
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;
    /// The UI system as it is made, and null as it goes (when it was the current one).
    static void SetCurrent(UiHost* host) { s_current = host; }

private:
    inline static UiHost* s_current = nullptr;
};

}  // namespace eng
