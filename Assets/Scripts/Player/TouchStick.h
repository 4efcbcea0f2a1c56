#pragma once
// An on-screen stick: the UI face of the input package's VirtualStick. The stick object's rect
// is the region a thumb must go down in; its ring child rests where the ring is placed in the
// layout and its knob child follows the thumb. The stick acts as a gamepad stick (left: move,
// right: fire), so every binding to that stick hears it.
//
//   { "name": "LeftStick", "components": [
//       { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 0.75], "size": [0, 0] },
//       { "type": "TouchStick", "m_iTargetStick": 0, "m_fRadius": 24,
//         "m_gcRing": { "ref": "LeftStick/Ring" }, "m_gcKnob": { "ref": "LeftStick/Knob" } } ],
//     "children": [ <Ring with UIRect, UIImage, TouchSprite>, <Knob likewise> ] }
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Input/VirtualStick.h"
#include "Player/TouchSprite.h"

class TouchStick : public eng::Component {
public:
    /// 0: the gamepad's left stick, 1: its right stick.
    int32_t m_iTargetStick = 0;
    /// Thumb travel for full deflection, reference pixels.
    float m_fRadius = 24.0f;
    /// Floating: the ring recentres under the thumb where it lands.
    bool m_bSnapsToInitialTouch = true;
    eng::Ref<TouchSprite> m_gcRing;
    eng::Ref<TouchSprite> m_gcKnob;
    /// Where the ring rests while the settings preview it (reference pixels, top-left
    /// origin), clear of the settings' own labels; negative: where it rests in play.
    eng::Vec2 m_vPreviewCentre{-1.0f, -1.0f};

    void SetTargetStick(eng::PadStick stick);
    eng::PadStick GetTargetStick() const;
    void SetSnapsToInitialTouch(bool bSnaps);
    bool SnapsToInitialTouch() const { return m_bSnapsToInitialTouch; }
    /// Display only (the settings screen's preview): follows the thumb, feeds nothing, and
    /// rests at m_vPreviewCentre when one is set.
    void EnterNonFunctionalMode();
    void ExitNonFunctionalMode();
    bool IsNonFunctional() const;

    /// A thumb holds the knob.
    bool IsKnobPressed() const;
    /// The touch controls are switched on (the in-game states switch them on).
    bool IsControlOn() const;
    /// The value this stick feeds now.
    eng::Vec2 Output() const;

    TouchSprite* Ring() const { return m_gcRing.Get(); }
    TouchSprite* Knob() const { return m_gcKnob.Get(); }
    eng::VirtualStick* Stick() const { return m_pStick.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<TouchStick>& f);

private:
    void PlaceAtScreenPoint(TouchSprite* part, eng::Vec2 screen) const;
    /// Region and resting centre for play or for the settings preview.
    void ApplyPlace(bool bPreview);
    bool HasPreviewCentre() const { return m_vPreviewCentre.x >= 0.0f && m_vPreviewCentre.y >= 0.0f; }
    void ReadLayout();

    std::unique_ptr<eng::VirtualStick> m_pStick;
    bool m_bLayoutRead = false;
    eng::Vec2 m_vPlayCentre{};
    eng::Rect m_playRegion{};
};
