#include "Game/NPC/Behaviour_FloatingLaser.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Game/NPC/LaserContact.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Behaviour_FloatingLaser)

namespace {
constexpr float kWarmUpFlickerPerSecond = 12.0f;  // the warm-up look alternates at this rate
}

void Behaviour_FloatingLaser::Describe(eng::Fields<Behaviour_FloatingLaser>& f) {
    auto base = f.As<EnemyObjectBase>();
    EnemyObjectBase::Describe(base);
    f.Field("m_goLaser", &Behaviour_FloatingLaser::m_goLaser);
    f.Field("m_WarmUpMat", &Behaviour_FloatingLaser::m_WarmUpMat);
    f.Field("m_WarmUpMatAlt", &Behaviour_FloatingLaser::m_WarmUpMatAlt);
    f.Field("m_ActiveMat", &Behaviour_FloatingLaser::m_ActiveMat);
    f.Field("m_InactiveMat", &Behaviour_FloatingLaser::m_InactiveMat);
    f.Field("m_fLaserInactiveTime", &Behaviour_FloatingLaser::m_fLaserInactiveTime, eng::Range(0, 100000));
    f.Field("m_fLaserActiveTime", &Behaviour_FloatingLaser::m_fLaserActiveTime, eng::Range(0, 100000));
}

void Behaviour_FloatingLaser::OnCreate() {
    EnemyObjectBase::OnCreate();
    m_gcWindUp = LaserWindUp::FindOn(gameObject());
}

void Behaviour_FloatingLaser::OnStart() {
    if (m_bBrakkusSpecific) return;
    if (eng::GameObject* laser = m_goLaser.Get()) laser->SetActive(false);
    SetLook(m_InactiveMat);
}

void Behaviour_FloatingLaser::OnRoomEnter() {
    EnemyObjectBase::OnRoomEnter();
    m_gcAudioManager = GameAudioManager::Current();
    if (!m_gcRenderer) m_gcRenderer = GetComponent<eng::SpriteRenderer>();
    LaserOff(false);
    m_bBehaviourCanUpdate = true;
    m_iState = ELaserState::_IDLE_OFF;
    SetLook(m_InactiveMat);
    m_fNextEventTime = TimerManager::fGameTime() + IdleDuration();
    if (GameAudioManager* audio = m_gcAudioManager.Get()) audio->PlayAudio(EGameSFX::_SFX_FLOATING_LASER_LEVEL_WARNING);
}

void Behaviour_FloatingLaser::OnPlayerHasDied() {
    EnemyObjectBase::OnPlayerHasDied();
    m_bBehaviourCanUpdate = false;
    m_fNextEventTime = -1.0f;
    LaserOff(true);
}

void Behaviour_FloatingLaser::OnPlayerRespawn() {
    EnemyObjectBase::OnPlayerRespawn();
    LaserOff(true);
    m_bBehaviourCanUpdate = true;
    m_fNextEventTime = TimerManager::fGameTime() + IdleDuration();
    SetLook(m_InactiveMat);
    m_iState = ELaserState::_IDLE_OFF;
}

void Behaviour_FloatingLaser::OnFrame() {
    if (!m_bBehaviourCanUpdate) return;
    const float fNow = TimerManager::fGameTime();
    if (m_iState == ELaserState::_WARM_UP && m_WarmUpMatAlt) {
        const bool bAlt = static_cast<int>(std::floor(fNow * kWarmUpFlickerPerSecond)) % 2 != 0;
        SetLook(bAlt ? m_WarmUpMatAlt : m_WarmUpMat);
    }
    if (fNow < m_fNextEventTime) return;
    switch (m_iState) {
        case ELaserState::_IDLE_OFF:
            PlayAt(EGameSFX::_SFX_FLOATING_LASER_WARMUP);
            SetLook(m_WarmUpMat);
            ShowWarning(true);
            m_fNextEventTime = fNow + s_fWarmUpDuration;
            m_iState = ELaserState::_WARM_UP;
            break;
        case ELaserState::_WARM_UP:
            LaserOn();
            m_fNextEventTime = fNow + m_fLaserActiveTime;
            m_iState = ELaserState::_IDLE_ON;
            break;
        case ELaserState::_IDLE_ON:
            LaserOff(true);
            m_fNextEventTime = fNow + IdleDuration();
            m_iState = ELaserState::_IDLE_OFF;
            break;
    }
}

void Behaviour_FloatingLaser::LaserOn() {
    ShowWarning(false);
    PlayAt(EGameSFX::_SFX_FLOATING_LASER_BEAM);
    if (eng::GameObject* laser = m_goLaser.Get()) {
        laser->SetActive(true);
        if (const eng::BoxCollider* area = laser->GetComponent<eng::BoxCollider>())
            LaserContact::WakeBodiesInside(*area);
    }
    SetLook(m_ActiveMat);
}

void Behaviour_FloatingLaser::LaserOff(bool bPlayAudio) {
    if (bPlayAudio) PlayAt(EGameSFX::_SFX_NPC_LASERFIRE1);
    ShowWarning(false);
    if (eng::GameObject* laser = m_goLaser.Get()) laser->SetActive(false);
    SetLook(m_InactiveMat);
    m_fNextEventTime = TimerManager::fGameTime() + m_fLaserInactiveTime;
}

bool Behaviour_FloatingLaser::IsBeamActive() const {
    const eng::GameObject* laser = m_goLaser.Get();
    return laser && laser->ActiveSelf();
}

void Behaviour_FloatingLaser::SetLook(const eng::Sprite* sprite) {
    if (!sprite) return;
    if (eng::SpriteRenderer* renderer = m_gcRenderer.Get()) renderer->SetSprite(sprite);
}

void Behaviour_FloatingLaser::ShowWarning(bool bShow) {
    LaserWindUp* warning = m_gcWindUp.Get();
    if (!warning) return;
    if (bShow) warning->Show();
    else warning->Hide();
}

void Behaviour_FloatingLaser::PlayAt(EGameSFX iSFX) const {
    GameAudioManager* audio = m_gcAudioManager.Get();
    if (!audio) audio = GameAudioManager::Current();
    if (audio) audio->PlayAudioAtLocation(transform().Position(), iSFX);
}
