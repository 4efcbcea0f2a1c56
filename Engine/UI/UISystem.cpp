/*
 * Walks the active root canvases from back to front and flattens them into two lists: selectables
 * with their screen rects, and hit areas in paint order. At frame start the walk runs without a
 * painter, then pointer, navigation and cancel are handled in that order against those lists.
 * Drawing repeats the same walk with a painter, so what is drawn and what can be hit follow one
 * set of rules. Handlers may change the selection or switch screens at nearly any step, which is
 * why state is stored before callbacks and read again after them.
 */
#include "Engine/UI/UISystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIEventSystem.h"
#include "Engine/UI/UIGraphic.h"

namespace eng {

namespace {
UISystem* g_current = nullptr;
}

UISystem::UISystem() {
    g_current = this;
    SetCurrent(this);
    m_canvases.reserve(32);
    m_selectables.reserve(128);
    m_hits.reserve(512);
    m_eventSystems.reserve(16);
}

UISystem::~UISystem() {
    // Destroying an older instance must not unhook a newer one that has taken over.
    if (g_current == this) {
        g_current = nullptr;
        SetCurrent(nullptr);
    }
}

UISystem* UISystem::Current() { return g_current; }

// Holds one frame: a second call before the next OnFrameBegin replaces the first, and the source
// is not polled on the frame that uses it.
void UISystem::QueueInput(const UiInputFrame& frame) {
    m_queued = frame;
    m_hasQueued = true;
}

// With no event systems at all the UI still takes input; it stops when some exist but none is
// live.
bool UISystem::TakesInput() const { return !UIEventSystem::AnyExists() || UIEventSystem::AnyLive(); }

// ---- frame -----------------------------------------------------------------------------------

void UISystem::OnFrameBegin() {
    UiInputFrame in{};
    if (m_hasQueued) {
        in = m_queued;
        m_hasQueued = false;
    } else if (m_source) {
        m_source->Poll(in);
    }
    m_input = in;
    // Input below is tested against this frame's layout, so the lists must be rebuilt first.
    Walk(nullptr);

    // A screen's event system that just switched on selects its first element.
    m_eventSystems.clear();
    UIEventSystem::CollectAll(m_eventSystems);
    for (UIEventSystem* es : m_eventSystems) {
        if (!es->IsActiveAndEnabled() || !es->WantsFirstSelection()) continue;
        const SelectableEntry* e = EntryOf(es->firstSelected.Get());
        // An element that is not usable yet leaves the request uncleared, so a later frame can try
        // it again.
        if (e && e->usable) {
            SetSelected(es->firstSelected.Get());
            // Needed as well as wanted: SetSelected refills m_eventSystems, so the loop's
            // iterators are no longer valid.
            break;
        }
    }

    if (!TakesInput()) {
        // Press and hover are dropped, but the selection stays for when input returns.
        m_pressed.Reset();
        m_hovered.Reset();
        // Still followed: a screen that comes up under a resting mouse is not hovered.
        m_pointerWasActive = in.pointerActive;
        m_lastPointer = in.pointer;
        return;
    }
    HandlePointer();
    // A click may have switched screens: look at the event systems again.
    m_eventSystems.clear();
    UIEventSystem::CollectAll(m_eventSystems);
    if (KeyboardNavigates()) HandleNavigation();
    // A submit handler may have switched screens too, and cancel must go to the screen that is
    // active now.
    m_eventSystems.clear();
    UIEventSystem::CollectAll(m_eventSystems);
    HandleCancel();
}

// One active event system with navigation off is enough to silence keyboard and pad; with no
// active event system they work.
bool UISystem::KeyboardNavigates() const {
    for (const UIEventSystem* es : m_eventSystems)
        if (es->IsActiveAndEnabled() && !es->keyboardNavigation) return false;
    return true;
}

void UISystem::HandleCancel() {
    if (!m_input.cancel) return;
    UIEventSystem* screen = nullptr;
    for (UIEventSystem* es : m_eventSystems)
        if (es->IsActiveAndEnabled()) {
            screen = es;
            break;
        }
    // Invoked after the loop because the handler may call SetSelected, which refills the list
    // being searched.
    if (screen) screen->onCancel.Invoke();
}

void UISystem::OnRender() {
    if (m_painter) Draw(*m_painter);
}

void UISystem::Refresh() { Walk(nullptr); }

void UISystem::Draw(UiPainter& painter) { Walk(&painter); }

// ---- the pass over every canvas --------------------------------------------------------------

void UISystem::Walk(UiPainter* painter) {
    m_canvases.clear();
    Canvas::CollectAll(m_canvases);
    // Nested canvases are dropped here because Visit reaches them through their root.
    std::erase_if(m_canvases, [](Canvas* c) { return !c->IsActiveAndEnabled() || !c->IsRoot(); });
    // A stable insertion sort: a dozen canvases, and unlike std::stable_sort no scratch buffer
    // each frame.
    for (size_t i = 1; i < m_canvases.size(); ++i)
        for (size_t j = i; j > 0 && m_canvases[j - 1]->sortOrder > m_canvases[j]->sortOrder; --j)
            std::swap(m_canvases[j - 1], m_canvases[j]);
    m_selectables.clear();
    m_hits.clear();
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        Canvas* canvas = m_canvases[i];
        // The index doubles as depth: a higher number is further in front, which DefaultSelection
        // relies on.
        m_walkCanvas = static_cast<int>(i);
        m_outlineDue = false;
        WalkState st;
        st.node = canvas->RootNode();
        Visit(canvas->gameObject(), st, painter, true);
        // Waits until the whole canvas is painted, so the outline covers its content but stays
        // under canvases that come later.
        if (painter && m_outlineDue) PaintSelectionOutline(*painter);
    }
    m_outlineDue = false;
}

// Paints and records an object before its children, so later entries in m_hits lie in front. The
// state is passed by value: what an object changes reaches its descendants but not its siblings.
// The components are gone over three times, because layout and groups must be settled before
// selectables, and selectables before graphics, whatever order they were added in.
void UISystem::Visit(GameObject* o, WalkState st, UiPainter* painter, bool isCanvasRoot) {
    if (!o->ActiveInHierarchy() || o->IsDestroying()) return;
    const auto& components = o->Components();

    // Layout, groups and nested canvases first: they shape everything on this object.
    bool placed = false;
    for (auto& c : components) {
        auto* e = dynamic_cast<UIElement*>(c.get());
        if (!e || !e->IsAlive()) continue;
        switch (e->Kind()) {
            case UiKind::Rect:
                // The first live UIRect places the object and further ones are ignored; a root
                // canvas already has its rect from RootNode.
                if (!isCanvasRoot && !placed) {
                    st.node = static_cast<UIRect*>(e)->Place(st.node, o->transform().localScale.xy());
                    placed = true;
                }
                break;
            case UiKind::Group:
                if (e->Enabled()) {
                    auto* g = static_cast<CanvasGroup*>(e);
                    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The two flags can be
                    // turned off further down but not on again.
                    st.alpha *= Clamp01(g->alpha);
                    st.interactable = st.interactable && g->interactable;
                    st.blocksPointer = st.blocksPointer && g->blocksPointer;
                }
                break;
            case UiKind::Canvas:
                // A disabled nested canvas hides this object and everything under it.
                if (!isCanvasRoot && !e->Enabled()) return;
                break;
            default: break;
        }
    }

    // Selectables next, so graphics on this object already know their tint and owner.
    const Rect rect = st.node.ScreenRect();
    Selectable* selected = m_selected.Get();
    for (auto& c : components) {
        auto* e = dynamic_cast<UIElement*>(c.get());
        if (!e || !e->IsAlive() || e->Kind() != UiKind::Selectable) continue;
        auto* s = static_cast<Selectable*>(e);
        // A disabled selectable does not become the owner, so graphics here belong to the nearest
        // selectable above.
        if (!s->IsActiveAndEnabled()) {
            s->m_walkInteractable = false;
            continue;
        }
        bool usable = st.interactable && s->interactable;
        s->m_walkInteractable = usable;
        s->SyncVisuals();
        s->ResolvedTargetGraphic();
        // Unusable ones are listed too, with the flag false, so EntryOf can tell a greyed-out
        // element from one that is not on screen.
        m_selectables.push_back({Ref<Selectable>(s), rect, usable, m_walkCanvas});
        // The selectable's own rect takes hits, even if no graphic on it is a raycast target.
        if (st.blocksPointer) m_hits.push_back({Ref<Selectable>(s), rect, usable});
        st.owner = s;
        st.ownerUsable = usable;
        if (s == selected && usable && s->showOutline) {
            m_outlineDue = true;
            m_selectedRect = rect;
            m_selectedAlpha = st.alpha;
        }
    }

    // Then drawing, in component order.
    for (auto& c : components) {
        auto* e = dynamic_cast<UIElement*>(c.get());
        if (!e || !e->IsAlive()) continue;
        if (e->Kind() == UiKind::Selectable) {
            auto* s = static_cast<Selectable*>(e);
            if (painter && st.alpha > 0 && s->IsActiveAndEnabled()) s->Paint(*painter, rect, st.alpha);
        } else if (e->Kind() == UiKind::Graphic) {
            auto* g = static_cast<UIGraphic*>(e);
            if (!g->IsActiveAndEnabled()) continue;
            if (painter && st.alpha > 0) {
                // Alphas multiply: colour 0.5 with a white tint under a group at 0.5 paints at
                // 0.25.
                Color col = g->color * g->Tint();
                col.a *= st.alpha;
                if (col.a > 0) g->Paint(*painter, rect, col);
            }
            // Does not depend on alpha, so a fully transparent graphic still stops the pointer.
            // With no owner it is a pure blocker.
            if (g->raycastTarget && st.blocksPointer)
                m_hits.push_back({Ref<Selectable>(st.owner), rect, st.ownerUsable});
        }
    }

    const auto& children = o->transform().Children();
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i], st, painter, false);
}

void UISystem::PaintSelectionOutline(UiPainter& painter) {
    Selectable* s = m_selected.Get();
    if (!s || m_selectedAlpha <= 0) return;
    // Padding 2 and thickness 1 push the rect out by 3 on all sides, so a 50 x 20 element gets a
    // 56 x 26 outline.
    float grow = s->outlinePadding + s->outlineThickness;
    Rect r{m_selectedRect.x - grow, m_selectedRect.y - grow, m_selectedRect.w + 2 * grow, m_selectedRect.h + 2 * grow};
    Color c = s->outlineColor;
    c.a *= m_selectedAlpha;
    painter.OutlineRect(r, c, s->outlineThickness);
}

// Null means the last walk did not reach the selectable. The result points into m_selectables and
// is valid until the next walk, so don't keep it across a callback that may call Refresh.
const UISystem::SelectableEntry* UISystem::EntryOf(const Selectable* s) const {
    if (!s) return nullptr;
    for (const SelectableEntry& e : m_selectables)
        if (e.selectable.Get() == s) return &e;
    return nullptr;
}

// ---- selection -------------------------------------------------------------------------------

void UISystem::SetSelected(Selectable* s) {
    // Done even if the selection does not change: a deliberate choice cancels pending first
    // selections, which would otherwise replace it next frame.
    m_eventSystems.clear();
    UIEventSystem::CollectAll(m_eventSystems);
    for (UIEventSystem* es : m_eventSystems) es->ClearFirstSelectionRequest();
    Selectable* old = m_selected.Get();
    if (old == s) return;
    // Stored before the handlers run, so they already see the new selection.
    m_selected = Ref<Selectable>(s);
    if (old) old->onDeselect.Invoke();
    // The onDeselect handler may have selected something else; then s is no longer current and
    // must not hear onSelect.
    if (s && m_selected.Get() == s) s->onSelect.Invoke();
}

void UISystem::SetSelected(GameObject* object) { SetSelected(object ? object->GetComponent<Selectable>() : nullptr); }

// Reads m_eventSystems as the caller left it, so the list must be freshly collected.
Selectable* UISystem::DefaultSelection() {
    for (UIEventSystem* es : m_eventSystems)
        if (es->IsActiveAndEnabled())
            if (const SelectableEntry* e = EntryOf(es->firstSelected.Get()); e && e->usable) return e->selectable.Get();
    // Otherwise the top-left element of the front-most canvas that has one.
    const SelectableEntry* best = nullptr;
    for (const SelectableEntry& e : m_selectables) {
        if (!e.usable) continue;
        if (!best || e.canvas > best->canvas ||
            (e.canvas == best->canvas &&
             (e.rect.y < best->rect.y || (e.rect.y == best->rect.y && e.rect.x < best->rect.x))))
            best = &e;
    }
    return best ? best->selectable.Get() : nullptr;
}

Selectable* UISystem::FindNeighbour(Selectable* from, int dx, int dy) {
    if (!from || (dx == 0 && dy == 0)) return nullptr;
    // A diagonal counts as vertical.
    if (dy != 0) dx = 0;
    auto explicitOf = [&](Selectable* s) -> Selectable* {
        if (dx > 0) return s->selectOnRight.Get();
        if (dx < 0) return s->selectOnLeft.Get();
        return dy > 0 ? s->selectOnUp.Get() : s->selectOnDown.Get();
    };
    if (from->navigation == NavigationMode::None) return nullptr;
    // Explicit neighbours, stepping over those that cannot be selected now.
    Selectable* cur = from;
    // The limit ends chains that loop without coming back to the start, such as A to B to C to B
    // with B and C unusable.
    for (int hop = 0; hop < 32; ++hop) {
        Selectable* next = explicitOf(cur);
        if (!next || next == from) break;
        if (const SelectableEntry* e = EntryOf(next); e && e->usable) return next;
        cur = next;
    }
    if (from->navigation != NavigationMode::Automatic) return nullptr;

    // Nearest on screen that way. Cost = the gap along the direction plus twice the gap
    // across it (0 when the rects overlap across), so the element straight ahead beats a
    // nearer one off to the side; the centres' offset across breaks ties.
    const SelectableEntry* self = EntryOf(from);
    if (!self) return nullptr;
    const bool horizontal = dx != 0;
    const float sign = horizontal ? (dx > 0 ? 1.0f : -1.0f) : (dy > 0 ? -1.0f : 1.0f);  // screen y is down
    auto lo = [&](const Rect& r, bool alongX) { return alongX ? r.x : r.y; };
    auto hi = [&](const Rect& r, bool alongX) { return alongX ? r.x + r.w : r.y + r.h; };
    auto mid = [&](const Rect& r, bool alongX) { return alongX ? r.x + r.w * 0.5f : r.y + r.h * 0.5f; };
    const Rect& a = self->rect;
    const SelectableEntry* best = nullptr;
    float bestCost = 0;
    for (const SelectableEntry& e : m_selectables) {
        if (!e.usable || e.canvas != self->canvas || e.selectable.Get() == from) continue;
        const Rect& b = e.rect;
        float ahead = (mid(b, horizontal) - mid(a, horizontal)) * sign;
        // The other centre must lie more than half a pixel ahead, so elements level with this one
        // are not candidates.
        if (ahead <= 0.5f) continue;
        float gapAlong = sign > 0 ? lo(b, horizontal) - hi(a, horizontal) : lo(a, horizontal) - hi(b, horizontal);
        float gapAcross =
            std::max({0.0f, lo(b, !horizontal) - hi(a, !horizontal), lo(a, !horizontal) - hi(b, !horizontal)});
        // Going right from x 0-100, y 0-20: a box at x 110, y 40-60 costs 10 + 2 * 20 + 0.4 =
        // 50.4, while one at x 140, y 0-20 costs 40 and wins.
        float cost =
            std::max(gapAlong, 0.0f) + 2.0f * gapAcross + 0.01f * std::fabs(mid(b, !horizontal) - mid(a, !horizontal));
        if (!best || cost < bestCost) {
            bestCost = cost;
            best = &e;
        }
    }
    return best ? best->selectable.Get() : nullptr;
}

Selectable* UISystem::HitTest(Vec2 p) {
    // Backwards, since the last entry was painted last. An unusable element ends the search with
    // null, so clicks don't fall through to what lies behind.
    for (size_t i = m_hits.size(); i-- > 0;) {
        const HitEntry& h = m_hits[i];
        if (!h.rect.Contains(p)) continue;
        return h.usable ? h.owner.Get() : nullptr;  // the front-most thing here takes it
    }
    return nullptr;
}

// ---- player input ----------------------------------------------------------------------------

void UISystem::HandlePointer() {
    const UiInputFrame& in = m_input;
    Selectable* hover = in.pointerActive ? HitTest(in.pointer) : nullptr;
    // A pointer that has just become active counts as moved, so a finger coming down selects what
    // it lands on.
    bool moved = in.pointerActive && (!m_pointerWasActive || !(in.pointer == m_lastPointer));
    m_pointerWasActive = in.pointerActive;
    m_lastPointer = in.pointer;

    if (hover != m_hovered.Get()) {
        m_hovered = Ref<Selectable>(hover);
        // An element that appears under a resting pointer was not entered by it.
        if (hover && moved) hover->onPointerEnter.Invoke();
        hover = m_hovered.Get();  // the handler may have removed it
    }
    // Not while something is pressed, so dragging a slider across other elements leaves the
    // selection alone.
    if (moved && hover && !m_pressed && hover != Selected()) SetSelected(hover);

    if (in.pointerDown && in.pointerActive) {
        // Pressing empty space stores an empty reference and keeps the selection.
        m_pressed = Ref<Selectable>(hover);
        if (hover) {
            SetSelected(hover);
            // Looked up after SetSelected, whose handlers may have ended the press or rebuilt the
            // entries.
            if (const SelectableEntry* e = EntryOf(hover); e && m_pressed) hover->OnPointerPress(e->rect, in.pointer);
        }
    } else if (Selectable* p = m_pressed.Get(); p && in.pointerHeld && in.pointerActive) {
        if (const SelectableEntry* e = EntryOf(p); e && e->usable) p->OnPointerDrag(e->rect, in.pointer);
    }

    if (in.pointerUp) {
        Selectable* p = m_pressed.Get();
        // Cleared before the click, so its handler sees nothing pressed. Hover comes from this
        // frame's hit test, so the pointer must still be active on the release frame for a click.
        m_pressed.Reset();
        // A release over the element that was pressed is a click (a tap is both in one frame).
        if (p && p == m_hovered.Get() && p->IsInteractableInHierarchy()) p->OnPointerClick();
    } else if (!in.pointerHeld && !in.pointerDown) {
        m_pressed.Reset();  // the press ended without a release we saw
    }
}

void UISystem::HandleNavigation() {
    const UiInputFrame& in = m_input;
    bool navigating = in.navigateX != 0 || in.navigateY != 0;
    if (!navigating && !in.submit) return;
    Selectable* sel = Selected();
    const SelectableEntry* entry = EntryOf(sel);
    if (!entry || !entry->usable) {
        // Nothing usable selected: the first press only shows where the selection is.
        if (Selectable* d = DefaultSelection()) SetSelected(d);
        return;
    }
    if (navigating) {
        // The element gets sideways steps first and may use them itself; only an unused step moves
        // the selection.
        bool used = in.navigateY == 0 && sel->OnNavigateSideways(in.navigateX);
        if (!used)
            if (Selectable* next = FindNeighbour(sel, in.navigateX, in.navigateY)) SetSelected(next);
    }
    // Selected is read again: with both inputs in one frame, submit goes to the element just moved
    // to.
    if (in.submit)
        if (Selectable* s = Selected(); s && s->IsInteractableInHierarchy()) s->OnSubmit();
}

}  // namespace eng
