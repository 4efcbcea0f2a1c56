#pragma once
// The UI's per-frame service: reads one UiInputFrame, moves the selection with keyboard /
// gamepad navigation, feeds submit to the selected element, hands pointer and touch to the
// widget under it, and draws every canvas after the world.
//
// Input runs at the start of the frame (after the input layer has read the devices), so a
// click handler runs before the components' frame hooks of that frame. Drawing is Draw(),
// called by the renderer's overlay list (or by OnRender when a painter is set here).
//
// Pointer rules: moving the pointer over a selectable selects it (hover; a pointer resting
// while a screen comes up under it takes nothing), a press selects and presses it, a release
// over the same element clicks it; a slider follows the pointer while pressed. Touch is the
// same with the pointer present only while a finger is down.
//
// Cancel runs the onCancel of the screen taking input (its UIEventSystem); a screen whose
// event system turns keyboardNavigation off gets no keyboard or pad navigation or submit.
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/Entity.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UiHost.h"
#include "Engine/UI/UiTypes.h"

namespace eng {

class UIGraphic;

class UISystem : public EngineSystem, public UiHost {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// The UI system of this run (the one constructed last and still alive), or null.
    static UISystem* Current();

    /// The resolution canvases lay out in unless they name their own: the game's picture.
    void SetReferenceSize(PictureSize picture) {
        m_referenceSize = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    }
    Vec2 ReferenceSize() const override { return m_referenceSize; }

    /// After the input system (which runs at low orders) has read the devices.
    int Order() const override { return 100; }
    void OnFrameBegin() override;
    void OnRender() override;

    // ---- input -------------------------------------------------------------------------------
    void SetInputSource(UiInputSource* source) { m_source = source; }
    /// The next frame uses this input instead of the source (tests, scripted runs).
    void QueueInput(const UiInputFrame& frame);
    /// The input of the current frame.
    const UiInputFrame& Input() const { return m_input; }
    bool PointerWentDownThisFrame() const { return m_input.pointerDown; }
    bool PointerWentUpThisFrame() const { return m_input.pointerUp; }
    bool CancelPressedThisFrame() const { return m_input.cancel; }
    /// False while event systems exist and none is active: the UI ignores the player.
    bool TakesInput() const;

    // ---- selection ---------------------------------------------------------------------------
    Selectable* Selected() const override { return m_selected.Get(); }
    /// Selects `s` (null clears): the old one hears onDeselect, the new one onSelect. Works
    /// on any selectable, so a screen can preset the selection before it shows.
    void SetSelected(Selectable* s) override;
    /// The first selectable on this object.
    void SetSelected(GameObject* object);
    /// The element under the pointer last frame, and the one held down by it.
    Selectable* Hovered() const { return m_hovered.Get(); }
    Selectable* Pressed() const override { return m_pressed.Get(); }

    /// Where navigation from `from` in direction (dx, dy) lands (+y up), or null. Uses the
    /// layout of the last UI pass; call Refresh() first after changing a screen from code.
    Selectable* FindNeighbour(Selectable* from, int dx, int dy);
    /// The selectable the pointer would hit at a screen point, or null (blocked or empty).
    Selectable* HitTest(Vec2 screenPoint);
    /// Re-reads every canvas's layout, groups and widgets now.
    void Refresh();

    // ---- drawing -----------------------------------------------------------------------------
    /// OnRender draws through this painter when set (otherwise the renderer's overlay does).
    void SetPainter(UiPainter* painter) { m_painter = painter; }
    /// Draws every active canvas, lower sortOrder first, the selection outline on top of the
    /// selected element's canvas.
    void Draw(UiPainter& painter);

private:
    struct WalkState {
        UiLayoutNode node;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksPointer = true;
        Selectable* owner = nullptr;  // nearest selectable at or above this object
        bool ownerUsable = false;
    };
    struct SelectableEntry {
        Ref<Selectable> selectable;
        Rect rect;
        bool usable;
        int canvas;  // index in this pass's canvas order
    };
    struct HitEntry {
        Ref<Selectable> owner;  // what a hit here activates (may be empty: a blocker)
        Rect rect;
        bool usable;
    };

    void Walk(UiPainter* painter);
    void Visit(GameObject* o, WalkState st, UiPainter* painter, bool isCanvasRoot);
    void PaintSelectionOutline(UiPainter& painter);
    const SelectableEntry* EntryOf(const Selectable* s) const;
    Selectable* DefaultSelection();
    void HandlePointer();
    void HandleNavigation();
    void HandleCancel();
    bool KeyboardNavigates() const;

    UiInputSource* m_source = nullptr;
    Vec2 m_referenceSize{kUiReferenceWidth, kUiReferenceHeight};
    UiPainter* m_painter = nullptr;
    UiInputFrame m_input;
    UiInputFrame m_queued;
    bool m_hasQueued = false;
    bool m_pointerWasActive = false;
    Vec2 m_lastPointer{};

    Ref<Selectable> m_selected;
    Ref<Selectable> m_hovered;
    Ref<Selectable> m_pressed;

    // Rebuilt every pass; reserved, so steady frames allocate nothing.
    std::vector<Canvas*> m_canvases;
    std::vector<SelectableEntry> m_selectables;
    std::vector<HitEntry> m_hits;
    std::vector<class UIEventSystem*> m_eventSystems;
    int m_walkCanvas = 0;
    bool m_outlineDue = false;
    Rect m_selectedRect{};
    float m_selectedAlpha = 1.0f;
};

}  // namespace eng
