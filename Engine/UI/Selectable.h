#pragma once
// Base of everything the player can select and use: buttons, toggles, sliders.
//
// Navigation leaves a selectable through its explicit neighbours (selectOnUp, ...) when set;
// in the automatic mode a direction without a neighbour goes to the nearest selectable that
// way on screen. Neighbours that cannot be selected right now (inactive, not interactable)
// are stepped over.
//
// The selected element always shows: its target graphic takes `selectedColor` and, unless
// switched off, a bright outline is drawn around it on top of its canvas.
#include "Engine/Core/Entity.h"
#include "Engine/Data/SceneEvent.h"
#include "Engine/UI/UIElement.h"
#include "Engine/UI/UIGraphic.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiTypes.h"

namespace eng {

template <class T>
class Fields;
class UISystem;

class Selectable : public UIElement {
public:
    bool interactable = true;
    NavigationMode navigation = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    /// Tinted by the state; empty = the first graphic on this object, else below it.
    Ref<UIGraphic> targetGraphic;
    Color normalColor = Color::White();
    Color selectedColor{1.0f, 0.85f, 0.25f, 1.0f};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
    bool showOutline = true;
    Color outlineColor{1.0f, 1.0f, 0.6f, 1.0f};
    float outlineThickness = 1.0f;
    float outlinePadding = 1.0f;  // pixels between the rect and the outline

    SceneEvent onSelect;
    SceneEvent onDeselect;
    SceneEvent onPointerEnter;

    UiKind Kind() const override { return UiKind::Selectable; }

    /// Active, enabled, interactable itself, under an enabled canvas and no group that is
    /// not interactable: what navigation, submit and the pointer need.
    bool IsInteractableInHierarchy() const;
    bool IsSelected() const;
    bool IsPressed() const;
    /// Makes this the selected element (the UI system's SetSelected).
    void Select();
    /// The tint for the target graphic in the current state.
    Color CurrentTint() const;
    UIGraphic* ResolvedTargetGraphic();

    // Player actions. The UI system calls them for the player; code may call them too.
    virtual void OnSubmit() {}
    /// Left / right on the selected element; true when used (a slider steps).
    virtual bool OnNavigateSideways(int dx) { return false; }
    virtual void OnPointerPress(const Rect& screenRect, Vec2 pointer) {}
    virtual void OnPointerDrag(const Rect& screenRect, Vec2 pointer) {}
    virtual void OnPointerClick() {}

    /// Keeps child visuals (fill, handle, checkmark) in step with the value; every frame.
    virtual void SyncVisuals() {}
    /// Built-in look for a widget made from data without child graphics.
    virtual void Paint(UiPainter& painter, const Rect& rect, float alpha) {}

    static void Describe(Fields<Selectable>& f);

private:
    friend class UISystem;
    Ref<UIGraphic> m_autoTarget;
    bool m_walkInteractable = false;  // as seen by the UI system's last pass
};

/// Fires onClick when the player submits it or clicks / taps it.
class Button : public Selectable {
public:
    SceneEvent onClick;

    /// Fires onClick, as a press by the player does.
    void Click() { onClick.Invoke(); }
    void OnSubmit() override { Click(); }
    void OnPointerClick() override { Click(); }

    static void Describe(Fields<Button>& f);
};

/// An on/off switch. SetIsOn from code is silent; the player's submit or click flips it and
/// fires onValueChanged with the new state.
class Toggle : public Selectable {
public:
    /// Shown while on (enabled / disabled); without one the toggle draws a small box.
    Ref<UIGraphic> checkmark;
    SceneEvent onValueChanged;
    Color boxColor{0.12f, 0.12f, 0.18f, 1.0f};
    Color checkColor = Color::White();

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    /// Sets and, when it changed, fires onValueChanged.
    void SetIsOnAndNotify(bool on);

    void OnSubmit() override { SetIsOnAndNotify(!m_isOn); }
    void OnPointerClick() override { SetIsOnAndNotify(!m_isOn); }
    void SyncVisuals() override;
    void Paint(UiPainter& painter, const Rect& rect, float alpha) override;

    static void Describe(Fields<Toggle>& f);

private:
    bool m_isOn = false;
};

/// A horizontal value bar, minimum on the left. SetValue from code is silent; the player's
/// left / right steps and pointer drags fire onValueChanged with the new value.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    /// Change per left / right press; 0 = a tenth of the range (1 with whole numbers).
    float keyStep = 0.0f;
    /// Stretched to the value (anchorMax.x) and moved to it (anchors x), when set.
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;
    SceneEvent onValueChanged;
    // Built-in look, drawn when neither fillRect nor handleRect is set.
    Color trackColor{0.12f, 0.12f, 0.18f, 1.0f};
    Color fillColor{0.35f, 0.75f, 1.0f, 1.0f};
    Color handleColor = Color::White();

    float Value() const { return m_value; }
    /// 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetValue(float value);
    void SetNormalizedValue(float t);
    /// Sets and, when it changed, fires onValueChanged.
    void SetValueAndNotify(float value);
    float Step() const;
    /// `value` clamped to the range (and rounded with whole numbers); NaN reads as minValue.
    float Constrain(float value) const;

    bool OnNavigateSideways(int dx) override;
    void OnPointerPress(const Rect& screenRect, Vec2 pointer) override;
    void OnPointerDrag(const Rect& screenRect, Vec2 pointer) override;
    void OnCreate() override;
    void SyncVisuals() override;
    void Paint(UiPainter& painter, const Rect& rect, float alpha) override;

    static void Describe(Fields<Slider>& f);

private:
    float ValueAtPointer(const Rect& screenRect, Vec2 pointer) const;
    float m_value = 0.0f;
};

}  // namespace eng
