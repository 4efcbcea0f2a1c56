#pragma once
// A proximity trigger: while its room is active it tests each frame whether the player is
// within range, and shows its "active" tint once it fires. The base test is a vertical band:
// the player is within m_fTriggerDistance horizontally and on the chosen side vertically.
//
// Materials are tints of the sprite renderer here: the inactive one is the renderer's colour
// at creation; an active tint with alpha 0 means the trigger has none.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Global/Core/Types.h"

class TriggerInRangeOfPlayer : public eng::Component, public IRoom_EnemyObject {
public:
    // ---- set by the template -----------------------------------------------------------------
    bool m_bRespectColliders = false;  // mines only: test by a ray instead of by distance
    float m_fTriggerDistance = 0.5f;
    EPlayerTriggerArea m_iTriggerZone = EPlayerTriggerArea::_ABOVE;
    eng::Color m_gcActiveMaterial = eng::Color::Clear();

    // ---- state -------------------------------------------------------------------------------
    eng::Color m_gcInactiveMaterial = eng::Color::White();
    eng::Ref<eng::SpriteRenderer> m_gcRenderer;
    eng::Ref<eng::GameObject> m_goPlayerObject;
    bool m_bIsActive = false;
    bool m_bPlayerInRange = false;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnReset() override {}

    void OnCreate() override;
    /// Back from its template's pool: the state a new copy starts with.
    void OnReuse() override {
        m_goPlayerObject = {};
        m_bIsActive = false;
        m_bPlayerInRange = false;
        OnCreate();
    }
    void OnFrame() override { RangeTest(); }

    /// The band test on its own.
    static bool InBand(eng::Vec2 vTrigger, eng::Vec2 vPlayer, float fDistance, EPlayerTriggerArea iZone);

    static void Describe(eng::Fields<TriggerInRangeOfPlayer>& f);

protected:
    /// Sets and returns m_bPlayerInRange.
    bool RangeTest();
    /// True while testing may run: active, a player, not paused.
    bool MayTest() const;
    void ShowActiveMaterial();
};
