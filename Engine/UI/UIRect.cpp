/*
 * Turns anchors, pivot and size into rects, and carries an offset and scale that map local space
 * onto the canvas. NodeOf finds the outermost live canvas above an object and applies Place from
 * there downwards, so a parent's scale reaches its children. The flip to y-down screen space waits
 * until ScreenRect.
 */
#include "Engine/UI/UIRect.h"

#include <array>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/Canvas.h"

namespace eng {

Rect UiLayoutNode::ScreenRect() const {
    float x0 = offset.x + scale.x * local.x, x1 = offset.x + scale.x * (local.x + local.w);
    float y0 = offset.y + scale.y * local.y, y1 = offset.y + scale.y * (local.y + local.h);
    // A negative scale mirrors the rect and reverses its corners; swapping keeps width and height
    // from going negative.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // The upper edge becomes the screen y: with canvasHeight 100, y0 = 10 and y1 = 30 give y = 70,
    // height 20.
    return {x0, canvasHeight - y1, x1 - x0, y1 - y0};
}

Rect UIRect::Resolve(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 size) {
    Vec2 lo{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 hi{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    // Stretched over a parent 200 wide with size -8 and pivot 0.5: extent 192, pivotAt 100, so x =
    // 4.
    Vec2 extent{hi.x - lo.x + size.x, hi.y - lo.y + size.y};
    Vec2 pivotAt = lo + Vec2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y} + anchoredPosition;
    return {pivotAt.x - pivot.x * extent.x, pivotAt.y - pivot.y * extent.y, extent.x, extent.y};
}

UiLayoutNode UIRect::Place(const UiLayoutNode& parent, Vec2 s) const {
    UiLayoutNode n;
    n.canvasHeight = parent.canvasHeight;
    n.local = Resolve(parent.local, anchorMin, anchorMax, pivot, anchoredPosition, size);
    Vec2 pivotAt{n.local.x + pivot.x * n.local.w, n.local.y + pivot.y * n.local.h};
    // Scale about the pivot: canvas = parent(pivot + s * (p - pivot)).
    n.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Keeps the pivot still: under an unscaled parent, a pivot at 100 with s = 2 gives offset
    // -100, and -100 + 2 * 100 is 100 again.
    n.offset = {parent.offset.x + parent.scale.x * pivotAt.x * (1 - s.x),
                parent.offset.y + parent.scale.y * pivotAt.y * (1 - s.y)};
    return n;
}

UiLayoutNode UIRect::NodeOf(const GameObject* object) {
    // The chain from the object up to its outermost canvas, walked back down.
    std::array<const GameObject*, 64> chain{};
    size_t depth = 0;
    size_t canvasAt = SIZE_MAX;
    for (const GameObject* o = object; o && depth < chain.size(); o = o->transform().Parent()) {
        // Overwritten by canvases further up, so the outermost one within 64 levels wins.
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsAlive()) canvasAt = depth;
        chain[depth++] = o;
    }
    if (canvasAt == SIZE_MAX) return {};
    UiLayoutNode node = chain[canvasAt]->GetComponent<Canvas>()->RootNode();
    // Starts just below the canvas object, whose own UIRect is ignored.
    for (size_t i = canvasAt; i-- > 0;) {
        const GameObject* o = chain[i];
        if (auto* r = o->GetComponent<UIRect>(); r && r->IsAlive())
            node = r->Place(node, o->transform().localScale.xy());
    }
    return node;
}

Rect UIRect::ScreenRect() const { return gameObject() ? NodeOf(gameObject()).ScreenRect() : Rect{}; }

void UIRect::Describe(Fields<UIRect>& f) {
    f.Field("anchorMin", &UIRect::anchorMin, Range(-10, 10));
    f.Field("anchorMax", &UIRect::anchorMax, Range(-10, 10));
    f.Field("pivot", &UIRect::pivot, Range(-10, 10));
    f.Field("anchoredPosition", &UIRect::anchoredPosition, Range(-100000, 100000));
    f.Field("size", &UIRect::size, Range(0, 100000));
}

ENG_REGISTER_COMPONENT(UIRect)

}  // namespace eng
