#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"

#include "Engine/Core/GameObject.h"
#include "Game/NPC/LaserContact.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"
#include "Player/PlayerHitDetection.h"

ENG_REGISTER_COMPONENT(TimedLaserBarrier)

void TimedLaserBarrier::Describe(eng::Fields<TimedLaserBarrier>& f) {
    f.Field("m_fTimeStartOffset", &TimedLaserBarrier::m_fTimeStartOffset, eng::Range(-100000, 100000));
    f.Field("m_fTimeOn", &TimedLaserBarrier::m_fTimeOn, eng::Range(0, 100000));
    f.Field("m_fTimeOff", &TimedLaserBarrier::m_fTimeOff, eng::Range(0, 100000));
    f.Field("m_sprEmitterOn", &TimedLaserBarrier::m_sprEmitterOn);
    f.Field("m_sprEmitterOff", &TimedLaserBarrier::m_sprEmitterOff);
    f.Operation("TurnOn", &TimedLaserBarrier::TurnOn);
    f.Operation("TurnOff", &TimedLaserBarrier::TurnOff);
    f.Operation("ClearTimersTurnOffInstant", &TimedLaserBarrier::ClearTimersTurnOffInstant);
}

void TimedLaserBarrier::OnCreate() {
    eng::GameObject* self = gameObject();
    m_gcLaserLine = self->GetComponentInChildren<eng::LineRenderer>(true);
    m_gcLaserParticles = self->GetComponentInChildren<eng::ParticleSystem>(true);
    m_gcCollision = GetComponent<eng::BoxCollider>();
    m_gcAudio = GetComponent<eng::AudioSource>();
    GAssert::Assert(m_gcLaserLine || m_gcLaserParticles, "TimedLaserBarrier: unable to find particle system!");
    GAssert::Assert(static_cast<bool>(m_gcCollision), "TimedLaserBarrier: unable to find collision component!");
    GAssert::Assert(static_cast<bool>(m_gcAudio), "TimedLaserBarrier: Unable to find audio clip!");
    m_gcWindUp = LaserWindUp::FindOn(self);
    m_aEmitterSprites.clear();
    self->GetComponentsInChildren(m_aEmitterSprites, true);
    TurnOffInstant(false);
}

void TimedLaserBarrier::TurnOn() {
    CancelPendingTimer();
    EndWindUp();
    m_bIsOn = true;
    m_bIsWaiting = false;
    ShowOn(true);
    m_iTimerHandle = TimerManager::AddTimer(m_fTimeOn, this, &TimedLaserBarrier::TimerTurnOff);
}

void TimedLaserBarrier::ScheduleSwitchOn(float fWaitSeconds) {
    const float fLead = LaserWindUpTiming::LeadBefore(fWaitSeconds);
    if (fLead > 0.0f) m_iTimerHandle = TimerManager::AddTimer(fLead, this, &TimedLaserBarrier::TimerWindUp);
    else BeginWindUp();
}

void TimedLaserBarrier::BeginWindUp() {
    m_bIsWindingUp = true;
    if (LaserWindUp* warning = m_gcWindUp.Get()) warning->Show();
    m_iTimerHandle = TimerManager::AddTimer(LaserWindUp::s_fDuration, this, &TimedLaserBarrier::TimerTurnOn);
}

void TimedLaserBarrier::EndWindUp() {
    m_bIsWindingUp = false;
    if (LaserWindUp* warning = m_gcWindUp.Get()) warning->Hide();
}

// The pending switch has fired: nothing is left to cancel.
void TimedLaserBarrier::TimerWindUp() {
    m_iTimerHandle = 0;
    BeginWindUp();
}

void TimedLaserBarrier::TimerTurnOn() {
    m_iTimerHandle = 0;
    TurnOn();
}

void TimedLaserBarrier::TimerTurnOff() {
    m_iTimerHandle = 0;
    TurnOff();
}

void TimedLaserBarrier::TurnOff() {
    TurnOffInstant(false);
    ScheduleSwitchOn(m_fTimeOff);
}

void TimedLaserBarrier::TurnOffInstant(bool bDeactivate) {
    // A switch still pending would bring the barrier back: off means off until asked again.
    CancelPendingTimer();
    m_bIsOn = false;
    m_bIsWaiting = false;
    ShowOn(false);
    m_bIsDeactivated = bDeactivate;
}

void TimedLaserBarrier::ClearTimersTurnOffInstant() { TurnOffInstant(false); }

void TimedLaserBarrier::CancelPendingTimer() {
    // A warning whose switch-on is cancelled warns of nothing.
    if (m_bIsWindingUp) EndWindUp();
    if (m_iTimerHandle == 0) return;
    // At most one switch is pending; clearing every kind needs no bookkeeping of which.
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &TimedLaserBarrier::TimerWindUp);
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &TimedLaserBarrier::TimerTurnOff);
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &TimedLaserBarrier::TimerTurnOn);
    m_iTimerHandle = 0;
}

void TimedLaserBarrier::ShowOn(bool bOn) {
    if (eng::LineRenderer* line = m_gcLaserLine.Get()) line->SetEnabled(bOn);
    if (eng::ParticleSystem* particles = m_gcLaserParticles.Get()) {
        if (bOn) particles->Play();
        else particles->Stop();
    }
    if (eng::AudioSource* audio = m_gcAudio.Get()) {
        if (bOn) audio->Play();
        else audio->Stop();
    }
    if (eng::BoxCollider* collision = m_gcCollision.Get()) {
        collision->SetEnabled(bOn);
        if (bOn) LaserContact::WakeBodiesInside(*collision);
    }
    if (const eng::Sprite* look = bOn ? m_sprEmitterOn : m_sprEmitterOff)
        for (eng::SpriteRenderer* post : m_aEmitterSprites) post->SetSprite(look);
}

void TimedLaserBarrier::OnRoomEnter() {
    if (m_bIsOn) {
        TurnOn();  // already lethal: its on phase starts over
        return;
    }
    CancelPendingTimer();
    m_bIsWaiting = m_fTimeStartOffset > 0.0f;
    ScheduleSwitchOn(m_fTimeStartOffset > 0.0f ? m_fTimeStartOffset : 0.0f);
}

void TimedLaserBarrier::OnRoomExit() {
    if (m_iTimerHandle != 0) ClearTimersTurnOffInstant();
}

void TimedLaserBarrier::OnPlayerHasDied() {
    if (!m_bIsDeactivated) ClearTimersTurnOffInstant();
}

void TimedLaserBarrier::OnPlayerRespawn() {
    if (!m_bIsDeactivated) OnRoomEnter();
}

void TimedLaserBarrier::OnTriggerEnter(const eng::Contact& contact) { KillIfPlayer(contact); }
void TimedLaserBarrier::OnTriggerStay(const eng::Contact& contact) { KillIfPlayer(contact); }

void TimedLaserBarrier::KillIfPlayer(const eng::Contact& contact) const {
    if (!m_bIsOn || !contact.other || !contact.other->CompareTag(Types::s_sTag_Player)) return;
    if (PlayerHitDetection* hit = contact.other->GetComponent<PlayerHitDetection>()) hit->DoImpact();
}
