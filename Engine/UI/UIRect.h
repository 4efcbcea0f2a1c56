#pragma once
// Rect placement of a UI object inside its parent's rect, the way rect transforms work:
//
//   anchorMin / anchorMax   where the rect's corners hang on the parent, as fractions of the
//                           parent (0, 0) = bottom-left, (1, 1) = top-right
//   size                    the rect's size when both anchors are the same point; with
//                           stretched anchors it is added to the anchored span
//                           (0 fills the span, -8 leaves 4 pixels free on each side)
//   pivot                   the rect's own reference point, as a fraction of the rect
//   anchoredPosition        the pivot's offset from the anchor point (pixels, +y up)
//
// The object's transform localScale scales the rect and everything under it about the pivot
// (pop-in and pulse effects). An object without a UIRect passes its parent's rect through.
// The canvas object's own rect is the whole canvas.
#include "Engine/Core/Math.h"
#include "Engine/UI/UIElement.h"
#include "Engine/UI/UiTypes.h"

namespace eng {

template <class T>
class Fields;

/// A resolved rect in y-up canvas space and the mapping of its local space onto the canvas
/// (canvas point = offset + scale * local point).
struct UiLayoutNode {
    Rect local{0, 0, kUiReferenceWidth, kUiReferenceHeight};
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    float canvasHeight = kUiReferenceHeight;

    /// The rect in screen reference pixels (top-left origin, y down).
    Rect ScreenRect() const;
};

class UIRect : public UIElement {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 size{100, 20};

    UiKind Kind() const override { return UiKind::Rect; }

    /// The child's rect (y-up, x/y = bottom-left) inside `parent`. Pure, for layout tables.
    static Rect Resolve(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 size);
    /// This rect placed in `parent`, with `localScale` about the pivot.
    UiLayoutNode Place(const UiLayoutNode& parent, Vec2 localScale) const;

    /// Convenience setters for code-built screens.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch(float inset = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        size = {-2 * inset, -2 * inset};
        anchoredPosition = {};
    }

    /// This object's rect in screen reference pixels, worked out up the hierarchy now.
    Rect ScreenRect() const;
    /// The layout node of any object under a canvas (the canvas rect for the canvas object
    /// or an object outside every canvas).
    static UiLayoutNode NodeOf(const GameObject* object);

    static void Describe(Fields<UIRect>& f);
};

}  // namespace eng
