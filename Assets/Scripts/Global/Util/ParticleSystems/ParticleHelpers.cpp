#include "Global/Util/ParticleSystems/ParticleHelpers.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(ParticleSimulationSpeed)
ENG_REGISTER_COMPONENT(StopSystemOnMessage)
ENG_REGISTER_COMPONENT(KillAfterSeconds)
ENG_REGISTER_COMPONENT(DestroyAfterDuration)

// ---- ParticleSimulationSpeed -------------------------------------------------------------------

void ParticleSimulationSpeed::OnStart() {
    m_gtParticleSystem = GetComponent<eng::ParticleSystem>();
    // The message is built only when it is needed: a pooled effect starts again many times a second.
    if (!m_gtParticleSystem)
        GAssert::Assert(false, "No particle system on " + gameObject()->name, __LINE__, __func__,
                        "Assets/Scripts/Global/Util/ParticleSystems/ParticleSimulationSpeed");
}

void ParticleSimulationSpeed::OnFrame() {
    if (eng::ParticleSystem* ps = m_gtParticleSystem.Get()) ps->simulationSpeed = TimerManager::fGameDeltaScale();
}

// ---- StopSystemOnMessage -----------------------------------------------------------------------

void StopSystemOnMessage::Describe(eng::Fields<StopSystemOnMessage>& f) {
    f.Operation("KillSystem", &StopSystemOnMessage::KillSystem);
}

void StopSystemOnMessage::KillSystem() {
    if (eng::ParticleSystem* ps = GetComponent<eng::ParticleSystem>()) ps->Stop(false);
}

void StopSystemOnMessage::OnStart() {
    m_bStarted = true;
    OnEnable();
}

void StopSystemOnMessage::OnEnable() {
    if (!m_bStarted || m_bListening) return;
    Messenger::AddListener(Types::s_sMISC_KillAllParticles, this, &StopSystemOnMessage::KillSystem);
    m_bListening = true;
}

void StopSystemOnMessage::OnDisable() {
    if (!m_bListening) return;
    Messenger::RemoveListener(Types::s_sMISC_KillAllParticles, this, &StopSystemOnMessage::KillSystem);
    m_bListening = false;
}

// ---- KillAfterSeconds --------------------------------------------------------------------------

void KillAfterSeconds::Describe(eng::Fields<KillAfterSeconds>& f) {
    f.Field("m_fTTL_Seconds", &KillAfterSeconds::m_fTTL_Seconds, eng::Range(0, 100000));
    f.Operation("KillObject", &KillAfterSeconds::KillObject);
}

void KillAfterSeconds::OnStart() {
    m_iTimerHandle = TimerManager::AddTimer(m_fTTL_Seconds, this, &KillAfterSeconds::KillObject);
    m_bTimerPending = true;
}

void KillAfterSeconds::KillObject() {
    m_bTimerPending = false;
    if (eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
}

void KillAfterSeconds::CancelTimer() {
    if (!m_bTimerPending) return;
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &KillAfterSeconds::KillObject);
    m_bTimerPending = false;
}

void KillAfterSeconds::OnDisable() { CancelTimer(); }
void KillAfterSeconds::OnDestroy() { CancelTimer(); }

// ---- DestroyAfterDuration ----------------------------------------------------------------------

void DestroyAfterDuration::Describe(eng::Fields<DestroyAfterDuration>& f) {
    f.Field("m_fTimeToLive", &DestroyAfterDuration::m_fTimeToLive, eng::Range(0, 100000));
    f.Field("m_gcWarningMaterial", &DestroyAfterDuration::m_gcWarningMaterial);
    f.Field("m_bHasWarningMaterial", &DestroyAfterDuration::m_bHasWarningMaterial);
    f.Field("m_iSFX", &DestroyAfterDuration::m_iSFX);
    f.Field("m_bPlaySFXWhenTimingOut", &DestroyAfterDuration::m_bPlaySFXWhenTimingOut);
}

void DestroyAfterDuration::OnStart() { m_fEventTime = TimerManager::fGameTime(); }

void DestroyAfterDuration::OnFrame() {
    const float fAge = TimerManager::fGameTime() - m_fEventTime;
    if (m_iState == EWarnState::_IDLE) {
        if (fAge > m_fTimeToLive * 0.5f) {
            if (auto* sr = GetComponent<eng::SpriteRenderer>(); sr && m_bHasWarningMaterial)
                sr->SetColor(m_gcWarningMaterial);
            m_iState = EWarnState::_WARNINGPLAYER;
        }
        return;
    }
    if (fAge >= m_fTimeToLive) {
        if (m_bPlaySFXWhenTimingOut)
            if (GameAudioManager* audio = GameAudioManager::Current())
                audio->PlayAudioAtLocation(gameObject()->transform().Position(), m_iSFX);
        eng::World::Current().Destroy(gameObject());
    }
}
