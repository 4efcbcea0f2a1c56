#pragma once
// Fades and locks a whole part of a screen: alpha multiplies down the tree through nested
// groups; a group that is not interactable makes every selectable below it unselectable and
// unclickable; a group that does not block the pointer lets touches pass through its
// widgets to whatever lies below. A disabled group has no effect.
#include "Engine/UI/UIElement.h"

namespace eng {

template <class T>
class Fields;

class CanvasGroup : public UIElement {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;

    UiKind Kind() const override { return UiKind::Group; }

    /// The product of the alphas of every enabled group from here up.
    float EffectiveAlpha() const;

    static void Describe(Fields<CanvasGroup>& f);
};

}  // namespace eng
