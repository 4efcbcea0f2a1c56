#pragma once
// The root of a screen: a rect the size of the reference resolution that its children are
// laid out in. Canvases draw after the world, lower sortOrder first; a disabled canvas (or
// an inactive canvas object) shows nothing and takes no input. A canvas under another canvas
// belongs to the outer one's drawing order; disabling it hides its part of the tree.
#include <vector>

#include "Engine/UI/UIRect.h"

namespace eng {

class Canvas : public UIElement {
public:
    int sortOrder = 0;
    /// Zero: the UI system's reference size (the game's picture).
    Vec2 referenceSize{0, 0};

    UiKind Kind() const override { return UiKind::Canvas; }
    /// The canvas's full rect as the root of its layout.
    UiLayoutNode RootNode() const;
    /// True when no canvas sits above this one in the hierarchy.
    bool IsRoot() const;

    void OnCreate() override;
    void OnDestroy() override;

    /// Every canvas made and not yet destroyed, in creation order.
    static void CollectAll(std::vector<Canvas*>& out);

    static void Describe(Fields<Canvas>& f);
};

}  // namespace eng
