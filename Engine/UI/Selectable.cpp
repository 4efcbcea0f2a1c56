#include "Engine/UI/Selectable.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UiHost.h"

namespace eng {

// ---- selectable ------------------------------------------------------------------------------

bool Selectable::IsInteractableInHierarchy() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    bool underCanvas = false;
    for (const GameObject* o = gameObject(); o; o = o->transform().Parent()) {
        for (auto& c : o->Components()) {
            auto* e = dynamic_cast<const UIElement*>(c.get());
            if (!e || !e->IsAlive()) continue;
            if (e->Kind() == UiKind::Group) {
                auto* g = static_cast<const CanvasGroup*>(e);
                if (g->Enabled() && !g->interactable) return false;
            } else if (e->Kind() == UiKind::Canvas) {
                if (!e->Enabled()) return false;
                underCanvas = true;
            }
        }
    }
    return underCanvas;
}

bool Selectable::IsSelected() const {
    UiHost* ui = UiHost::Current();
    return ui && ui->Selected() == this;
}

bool Selectable::IsPressed() const {
    UiHost* ui = UiHost::Current();
    return ui && ui->Pressed() == this;
}

void Selectable::Select() {
    if (UiHost* ui = UiHost::Current()) ui->SetSelected(this);
}

Color Selectable::CurrentTint() const {
    if (!m_walkInteractable) return disabledColor;
    if (IsPressed()) return pressedColor;
    if (IsSelected()) return selectedColor;
    return normalColor;
}

UIGraphic* Selectable::ResolvedTargetGraphic() {
    if (UIGraphic* g = targetGraphic.Get()) {
        if (g->TintSource() != this) g->SetTintSource(this);
        return g;
    }
    if (UIGraphic* g = m_autoTarget.Get()) return g;
    GameObject* o = gameObject();
    if (!o) return nullptr;
    UIGraphic* g = o->GetComponent<UIGraphic>();
    if (!g) g = o->GetComponentInChildren<UIGraphic>(true);
    if (g) {
        m_autoTarget = Ref<UIGraphic>(g);
        g->SetTintSource(this);
    }
    return g;
}

void Selectable::Describe(Fields<Selectable>& f) {
    f.Field("interactable", &Selectable::interactable);
    f.Field("navigation", &Selectable::navigation);
    f.Field("selectOnUp", &Selectable::selectOnUp);
    f.Field("selectOnDown", &Selectable::selectOnDown);
    f.Field("selectOnLeft", &Selectable::selectOnLeft);
    f.Field("selectOnRight", &Selectable::selectOnRight);
    f.Field("targetGraphic", &Selectable::targetGraphic);
    f.Field("normalColor", &Selectable::normalColor);
    f.Field("selectedColor", &Selectable::selectedColor);
    f.Field("pressedColor", &Selectable::pressedColor);
    f.Field("disabledColor", &Selectable::disabledColor);
    f.Field("showOutline", &Selectable::showOutline);
    f.Field("outlineColor", &Selectable::outlineColor);
    f.Field("outlineThickness", &Selectable::outlineThickness, Range(0, 100));
    f.Field("outlinePadding", &Selectable::outlinePadding, Range(0, 100));
    f.Field("onSelect", &Selectable::onSelect);
    f.Field("onDeselect", &Selectable::onDeselect);
    f.Field("onPointerEnter", &Selectable::onPointerEnter);
    f.Operation("Select", &Selectable::Select);
}

// ---- button ----------------------------------------------------------------------------------

void Button::Describe(Fields<Button>& f) {
    auto base = f.As<Selectable>();  // As() returns a temporary
    Selectable::Describe(base);
    f.Field("onClick", &Button::onClick);
    f.Operation("Click", &Button::Click);
}

// ---- toggle ----------------------------------------------------------------------------------

void Toggle::SetIsOn(bool on) {
    m_isOn = on;
    SyncVisuals();
}

void Toggle::SetIsOnAndNotify(bool on) {
    if (m_isOn == on) return;
    SetIsOn(on);
    onValueChanged.Invoke(OpArg{on});
}

void Toggle::SyncVisuals() {
    if (UIGraphic* g = checkmark.Get(); g && g->Enabled() != m_isOn) g->SetEnabled(m_isOn);
}

void Toggle::Paint(UiPainter& painter, const Rect& r, float alpha) {
    if (checkmark) return;  // the scene draws it
    Color tint = CurrentTint();
    Color box = boxColor * tint;
    box.a *= alpha;
    // A square box at the left of the rect, the check inside it.
    float side = std::min(r.w, r.h);
    Rect b{r.x, r.y + (r.h - side) * 0.5f, side, side};
    painter.FillRect(b, box);
    Color edge = tint;
    edge.a *= alpha;
    painter.OutlineRect(b, edge, 1.0f);
    if (m_isOn && side > 4) {
        Color check = checkColor * tint;
        check.a *= alpha;
        painter.FillRect({b.x + 2, b.y + 2, b.w - 4, b.h - 4}, check);
    }
}

void Toggle::Describe(Fields<Toggle>& f) {
    auto base = f.As<Selectable>();  // As() returns a temporary
    Selectable::Describe(base);
    f.Field("isOn", &Toggle::m_isOn);
    f.Field("checkmark", &Toggle::checkmark);
    f.Field("onValueChanged", &Toggle::onValueChanged);
    f.Field("boxColor", &Toggle::boxColor);
    f.Field("checkColor", &Toggle::checkColor);
    f.Operation("SetIsOn", &Toggle::SetIsOn);
}

// ---- slider ----------------------------------------------------------------------------------

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return 0.0f;
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi) < std::ceil(lo) ? std::ceil(lo) : std::floor(hi));
    return v;
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    if (std::fabs(range) < 1e-9f) return 0.0f;
    return Clamp01((m_value - minValue) / range);
}

void Slider::SetValue(float v) {
    m_value = Constrain(v);
    SyncVisuals();
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

void Slider::SetValueAndNotify(float v) {
    float before = m_value;
    SetValue(v);
    if (m_value != before) onValueChanged.Invoke(OpArg{m_value});
}

float Slider::Step() const {
    if (keyStep > 0 && std::isfinite(keyStep)) return wholeNumbers ? std::max(1.0f, std::round(keyStep)) : keyStep;
    if (wholeNumbers) return 1.0f;
    return std::fabs(maxValue - minValue) * 0.1f;
}

bool Slider::OnNavigateSideways(int dx) {
    if (dx == 0) return false;
    float dir = maxValue >= minValue ? 1.0f : -1.0f;
    SetValueAndNotify(m_value + (dx > 0 ? 1.0f : -1.0f) * dir * Step());
    return true;
}

float Slider::ValueAtPointer(const Rect& r, Vec2 p) const {
    float t = r.w > 0 ? Clamp01((p.x - r.x) / r.w) : 0.0f;
    return Lerp(minValue, maxValue, t);
}

void Slider::OnPointerPress(const Rect& r, Vec2 p) { SetValueAndNotify(ValueAtPointer(r, p)); }
void Slider::OnPointerDrag(const Rect& r, Vec2 p) { SetValueAndNotify(ValueAtPointer(r, p)); }

void Slider::OnCreate() { SetValue(m_value); }

void Slider::SyncVisuals() {
    float t = NormalizedValue();
    if (UIRect* fill = fillRect.Get()) fill->anchorMax.x = t;
    if (UIRect* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::Paint(UiPainter& painter, const Rect& r, float alpha) {
    if (fillRect || handleRect) return;  // the scene draws it
    Color tint = CurrentTint();
    auto shade = [&](Color c) {
        c = c * tint;
        c.a *= alpha;
        return c;
    };
    float barH = std::max(2.0f, std::round(r.h * 0.4f));
    Rect track{r.x, r.y + (r.h - barH) * 0.5f, r.w, barH};
    painter.FillRect(track, shade(trackColor));
    float t = NormalizedValue();
    painter.FillRect({track.x, track.y, track.w * t, track.h}, shade(fillColor));
    float handleW = std::max(2.0f, std::round(r.h * 0.5f));
    painter.FillRect({r.x + (r.w - handleW) * t, r.y, handleW, r.h}, shade(handleColor));
}

void Slider::Describe(Fields<Slider>& f) {
    auto base = f.As<Selectable>();  // As() returns a temporary
    Selectable::Describe(base);
    f.Field("minValue", &Slider::minValue);
    f.Field("maxValue", &Slider::maxValue);
    f.Field("value", &Slider::m_value);
    f.Field("wholeNumbers", &Slider::wholeNumbers);
    f.Field("keyStep", &Slider::keyStep, Range(0, 100000));
    f.Field("fillRect", &Slider::fillRect);
    f.Field("handleRect", &Slider::handleRect);
    f.Field("onValueChanged", &Slider::onValueChanged);
    f.Field("trackColor", &Slider::trackColor);
    f.Field("fillColor", &Slider::fillColor);
    f.Field("handleColor", &Slider::handleColor);
    f.Operation("SetValue", &Slider::SetValue);
}

ENG_REGISTER_COMPONENT(Button)
ENG_REGISTER_COMPONENT(Toggle)
ENG_REGISTER_COMPONENT(Slider)

}  // namespace eng
