#pragma once
// What canvases and selectables ask of the UI system: the picture they lay out in, and which
// element is selected or held down. The UI system is the one host; the elements know only this.
#include "Engine/Core/CurrentOf.h"
#include "Engine/Core/Math.h"

namespace eng {

class Selectable;

class UiHost : public CurrentOf<UiHost> {
public:
    /// The resolution canvases lay out in unless they name their own: the game's picture.
    virtual Vec2 ReferenceSize() const = 0;
    virtual Selectable* Selected() const = 0;
    /// Selects `s` (null clears): the old one hears onDeselect, the new one onSelect.
    virtual void SetSelected(Selectable* s) = 0;
    /// The element held down by the pointer.
    virtual Selectable* Pressed() const = 0;

protected:
    virtual ~UiHost() = default;
};

}  // namespace eng
