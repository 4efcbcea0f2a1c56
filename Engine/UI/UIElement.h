#pragma once
// Base of every UI component, so the UI system can sort an object's components with one cast
// each instead of one per widget type.
#include "Engine/Core/Component.h"

namespace eng {

enum class UiKind { Rect, Canvas, Group, Graphic, Selectable, EventSystem };

class UIElement : public Component {
public:
    virtual UiKind Kind() const = 0;
};

}  // namespace eng
