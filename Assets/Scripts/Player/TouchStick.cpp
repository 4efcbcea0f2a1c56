#include "Player/TouchStick.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/UIRect.h"

ENG_REGISTER_COMPONENT(TouchStick)

namespace {
eng::UIRect* RectOf(const TouchSprite* part) { return part ? part->GetComponent<eng::UIRect>() : nullptr; }
}  // namespace

void TouchStick::OnCreate() {
    // The stick joins the input system of this run; without one (tools) it reads nothing.
    m_pStick = std::make_unique<eng::VirtualStick>(eng::InputSystem::Current());
    m_pStick->SetRadius(m_fRadius);
    m_pStick->SetFloating(m_bSnapsToInitialTouch);
    SetTargetStick(GetTargetStick());
}

void TouchStick::OnStart() { ReadLayout(); }

void TouchStick::OnDestroy() { m_pStick.reset(); }

void TouchStick::ReadLayout() {
    if (!m_pStick) return;
    if (auto* rect = GetComponent<eng::UIRect>()) m_playRegion = rect->ScreenRect();
    if (eng::UIRect* ring = RectOf(Ring())) {
        m_vPlayCentre = ring->ScreenRect().Center();
    } else if (auto* rect = GetComponent<eng::UIRect>()) {
        m_vPlayCentre = rect->ScreenRect().Center();
    }
    m_bLayoutRead = true;
    ApplyPlace(IsNonFunctional());
}

void TouchStick::ApplyPlace(bool bPreview) {
    if (!m_pStick || !m_bLayoutRead) return;
    if (bPreview && HasPreviewCentre()) {
        // Only a thumb near the previewed ring takes it, not a tap on a setting.
        const float reach = 2.0f * m_fRadius;
        m_pStick->SetRegion({m_vPreviewCentre.x - reach, m_vPreviewCentre.y - reach, 2 * reach, 2 * reach});
        m_pStick->SetCentre(m_vPreviewCentre);
    } else {
        m_pStick->SetRegion(m_playRegion);
        m_pStick->SetCentre(m_vPlayCentre);
    }
}

void TouchStick::SetTargetStick(eng::PadStick stick) {
    m_iTargetStick = static_cast<int32_t>(stick);
    if (m_pStick) m_pStick->SetTargetStick(stick);
}

eng::PadStick TouchStick::GetTargetStick() const {
    return m_iTargetStick == 1 ? eng::PadStick::Right : eng::PadStick::Left;
}

void TouchStick::SetSnapsToInitialTouch(bool bSnaps) {
    m_bSnapsToInitialTouch = bSnaps;
    if (m_pStick) m_pStick->SetFloating(bSnaps);
}

void TouchStick::EnterNonFunctionalMode() {
    if (!m_pStick) return;
    m_pStick->SetNonFunctional(true);
    ApplyPlace(true);
}

void TouchStick::ExitNonFunctionalMode() {
    if (!m_pStick) return;
    m_pStick->SetNonFunctional(false);
    ApplyPlace(false);
}

bool TouchStick::IsNonFunctional() const { return m_pStick && m_pStick->IsNonFunctional(); }
bool TouchStick::IsKnobPressed() const { return m_pStick && m_pStick->IsHeld(); }
bool TouchStick::IsControlOn() const { return m_pStick && m_pStick->IsEnabled(); }
eng::Vec2 TouchStick::Output() const { return m_pStick ? m_pStick->Output() : eng::Vec2{}; }

void TouchStick::PlaceAtScreenPoint(TouchSprite* part, eng::Vec2 screen) const {
    eng::UIRect* rect = RectOf(part);
    if (!rect) return;
    // Ring and knob hang on the stick object's lower-left corner (its rect in the layout, not
    // the region a preview narrows); screen pixels grow down, the layout's grow up.
    const eng::Rect region = m_playRegion;
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {screen.x - region.x, region.y + region.h - screen.y};
}

void TouchStick::OnLateFrame() {
    if (!m_pStick) return;
    if (!m_bLayoutRead) ReadLayout();
    const bool bOn = m_pStick->IsEnabled();
    const bool bHeld = m_pStick->IsHeld();
    for (TouchSprite* part : {Ring(), Knob()}) {
        if (!part) continue;
        part->SetShown(bOn);
        part->SetPressed(bHeld);
    }
    if (bHeld) {
        PlaceAtScreenPoint(Ring(), m_pStick->OriginPosition());
        PlaceAtScreenPoint(Knob(), m_pStick->KnobPosition());
    } else {
        PlaceAtScreenPoint(Ring(), m_pStick->Centre());
        PlaceAtScreenPoint(Knob(), m_pStick->Centre());
    }
}

void TouchStick::Describe(eng::Fields<TouchStick>& f) {
    f.Field("m_iTargetStick", &TouchStick::m_iTargetStick, eng::Range(0, 1));
    f.Field("m_fRadius", &TouchStick::m_fRadius, eng::Range(-1000, 1000));
    f.Field("m_bSnapsToInitialTouch", &TouchStick::m_bSnapsToInitialTouch);
    f.Field("m_gcRing", &TouchStick::m_gcRing);
    f.Field("m_gcKnob", &TouchStick::m_gcKnob);
    f.Field("m_vPreviewCentre", &TouchStick::m_vPreviewCentre);
}
