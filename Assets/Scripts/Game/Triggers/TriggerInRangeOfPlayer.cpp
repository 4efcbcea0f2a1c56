#include "Game/Triggers/TriggerInRangeOfPlayer.h"

#include <cmath>

#include "Game/NPC/EnemyContext.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(TriggerInRangeOfPlayer)

void TriggerInRangeOfPlayer::Describe(eng::Fields<TriggerInRangeOfPlayer>& f) {
    f.Field("m_bRespectColliders", &TriggerInRangeOfPlayer::m_bRespectColliders);
    f.Field("m_fTriggerDistance", &TriggerInRangeOfPlayer::m_fTriggerDistance, eng::Range(-1000, 1000));
    f.Field("m_iTriggerZone", &TriggerInRangeOfPlayer::m_iTriggerZone);
    f.Field("m_gcActiveMaterial", &TriggerInRangeOfPlayer::m_gcActiveMaterial);
}

void TriggerInRangeOfPlayer::OnCreate() {
    m_gcRenderer = GetComponent<eng::SpriteRenderer>();
    GAssert::Assert(static_cast<bool>(m_gcRenderer), "TriggerInRangeOfPlayer, unable to get the sprite renderer?");
    if (eng::SpriteRenderer* r = m_gcRenderer.Get()) m_gcInactiveMaterial = r->color;
}

void TriggerInRangeOfPlayer::OnRoomEnter() {
    m_bIsActive = true;
    m_goPlayerObject = EnemyContext::PlayerObject();
}

void TriggerInRangeOfPlayer::OnRoomExit() { m_bIsActive = false; }

void TriggerInRangeOfPlayer::OnPlayerHasDied() {
    m_bIsActive = false;
    if (eng::SpriteRenderer* r = m_gcRenderer.Get()) r->color = m_gcInactiveMaterial;
}

void TriggerInRangeOfPlayer::OnPlayerRespawn() { m_bIsActive = true; }

bool TriggerInRangeOfPlayer::InBand(eng::Vec2 t, eng::Vec2 p, float fDistance, EPlayerTriggerArea iZone) {
    bool bZone = true;
    if (iZone == EPlayerTriggerArea::_BELOW) bZone = p.y <= t.y;
    else if (iZone == EPlayerTriggerArea::_ABOVE) bZone = p.y >= t.y;
    return bZone && std::fabs(t.x - p.x) < fDistance;
}

bool TriggerInRangeOfPlayer::MayTest() const { return m_bIsActive && m_goPlayerObject && !TimerManager::IsPaused(); }

bool TriggerInRangeOfPlayer::RangeTest() {
    m_bPlayerInRange = false;
    if (!MayTest()) return false;
    m_bPlayerInRange = InBand(transform().Position().xy(), m_goPlayerObject->transform().Position().xy(),
                              m_fTriggerDistance, m_iTriggerZone);
    return m_bPlayerInRange;
}

void TriggerInRangeOfPlayer::ShowActiveMaterial() {
    eng::SpriteRenderer* r = m_gcRenderer.Get();
    if (r && m_gcActiveMaterial.a > 0.0f) r->color = m_gcActiveMaterial;
}
