#include "Game/NPC/RotatingLaserBeam.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Render/ParticleSystem.h"
#include "Global/Core/Easing.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"
#include "Player/PlayerHitDetection.h"

ENG_REGISTER_COMPONENT(RotatingLaserBeam)

namespace {
// A ray that meets nothing still ends at a room's width; the cast itself looks a room further so
// that a beam swept into a corner still finds the wall there.
constexpr float kBeamReach = Types::s_fRoomWidth;
constexpr float kRayLength = Types::s_fRoomWidth * 2.0f;
}  // namespace

void RotatingLaserBeam::Describe(eng::Fields<RotatingLaserBeam>& f) {
    f.Field("m_bHasTimer", &RotatingLaserBeam::m_bHasTimer);
    f.Field("m_bHasAudio", &RotatingLaserBeam::m_bHasAudio);
    f.Field("m_fStartOffsetSeconds", &RotatingLaserBeam::m_fStartOffsetSeconds, eng::Range(-100000, 100000));
    f.Field("m_fArcTrackingOffset", &RotatingLaserBeam::m_fArcTrackingOffset, eng::Range(-1000, 1000));
    f.Field("m_fTimeOff", &RotatingLaserBeam::m_fTimeOff, eng::Range(0, 100000));
    f.Field("m_bPingPong", &RotatingLaserBeam::m_bPingPong);
    f.Field("m_fRotationArcDegrees", &RotatingLaserBeam::m_fRotationArcDegrees);
    f.Field("m_fArcTrackingDuration", &RotatingLaserBeam::m_fArcTrackingDuration, eng::Range(0, 100000));
    f.Field("m_iDir", &RotatingLaserBeam::m_iDir);
    f.Field("m_iEasingType", &RotatingLaserBeam::m_iEasingType);
    f.Field("m_fColliderRayCastOffset", &RotatingLaserBeam::m_fColliderRayCastOffset, eng::Range(-1000, 1000));
    f.Field("m_iRayCastLayerMask", &RotatingLaserBeam::m_iRayCastLayerMask);
    f.Field("m_goEndPointParticlePrefab", &RotatingLaserBeam::m_goEndPointParticlePrefab);
    f.Field("m_sprEmitterOn", &RotatingLaserBeam::m_sprEmitterOn);
    f.Field("m_sprEmitterOff", &RotatingLaserBeam::m_sprEmitterOff);
    f.Operation("TurnOn", &RotatingLaserBeam::TurnOn);
    f.Operation("TurnOff", &RotatingLaserBeam::TurnOff);
    f.Operation("TurnOffInstant", &RotatingLaserBeam::TurnOffInstant);
}

void RotatingLaserBeam::OnCreate() {
    m_gcLineRenderer = GetComponent<eng::LineRenderer>();
    GAssert::Assert(static_cast<bool>(m_gcLineRenderer), "RotatingLaserBeam: unable to find line renderer!");
    if (eng::LineRenderer* line = m_gcLineRenderer.Get()) {
        line->useWorldSpace = true;
        line->SetPositionCount(2);
        line->startWidth = s_fBeamWidth;
        line->endWidth = s_fBeamWidth;
    }
    CollapseBeam();
    if (m_bHasAudio) {
        m_gcAudio = GetComponent<eng::AudioSource>();
        GAssert::Assert(static_cast<bool>(m_gcAudio), "RotatingLaserBeam: setup without an audio component!");
        if (eng::AudioSource* audio = m_gcAudio.Get()) audio->Stop();
    }
    if (eng::SpriteRenderer* sprite = GetComponent<eng::SpriteRenderer>(); sprite && m_sprEmitterOff)
        sprite->SetSprite(m_sprEmitterOff);
    m_gcWindUp = LaserWindUp::FindOn(gameObject());
}

eng::Vec2 RotatingLaserBeam::CentreDirection() const {
    switch (m_iDir) {
        case EDirection::_HORIZONTAL_L2R: return {1.0f, 0.0f};
        case EDirection::_HORIZONTAL_R2L: return {-1.0f, 0.0f};
        case EDirection::_VERTICAL_U2D: return {0.0f, -1.0f};
        case EDirection::_VERTICAL_D2U: return {0.0f, 1.0f};
        default: return {};
    }
}

eng::Vec2 RotatingLaserBeam::BeamDirection(float fAngleDegrees) const {
    return CentreDirection().Rotated(fAngleDegrees);
}

// ---- switching ---------------------------------------------------------------------------------

void RotatingLaserBeam::StartSequence() {
    CleanRemoveTimer();
    m_fRatioOffset = m_fArcTrackingDuration * m_fArcTrackingOffset;
    m_bIsWaiting = m_fStartOffsetSeconds > 0.0f;
    ScheduleSwitchOn(m_fStartOffsetSeconds > 0.0f ? m_fStartOffsetSeconds : 0.0f);
}

void RotatingLaserBeam::ScheduleSwitchOn(float fWaitSeconds) {
    const float fLead = LaserWindUpTiming::LeadBefore(fWaitSeconds);
    if (fLead > 0.0f) m_iTimerHandle = TimerManager::AddTimer(fLead, this, &RotatingLaserBeam::TimerWindUp);
    else BeginWindUp();
}

void RotatingLaserBeam::BeginWindUp() {
    m_bIsWindingUp = true;
    AimWindUp();
    if (LaserWindUp* warning = m_gcWindUp.Get()) warning->Show();
    m_iTimerHandle = TimerManager::AddTimer(LaserWindUp::s_fDuration, this, &RotatingLaserBeam::TimerTurnOn);
}

void RotatingLaserBeam::EndWindUp() {
    m_bIsWindingUp = false;
    if (LaserWindUp* warning = m_gcWindUp.Get()) warning->Hide();
}

void RotatingLaserBeam::AimWindUp() {
    LaserWindUp* warning = m_gcWindUp.Get();
    if (!warning) return;
    // The first frame of the sweep: the part already done at switch-on, in this sweep's direction.
    const float t = m_fArcTrackingDuration > 0.0f ? eng::Clamp01(m_fRatioOffset / m_fArcTrackingDuration) : 1.0f;
    const eng::Vec2 v = BeamDirection(ArcAngleAt(m_bIsForward ? t : 1.0f - t));
    const eng::Vec3 vStart = transform().Position() + eng::Vec3{0.0f, 0.0f, s_fBeamDepthOffset};
    eng::GameObject* goMet = nullptr;
    warning->SetEnds(vStart, v.LengthSquared() < 1e-6f ? vStart : CastBeam(v, goMet));
}

void RotatingLaserBeam::TurnOn() {
    CleanRemoveTimer();
    EndWindUp();
    m_bIsWaiting = false;
    m_bIsOn = true;
    m_fEventTime = TimerManager::fGameTime() - m_fRatioOffset;
    m_fRatioOffset = 0.0f;
    if (eng::LineRenderer* line = m_gcLineRenderer.Get()) line->SetEnabled(true);
    if (eng::SpriteRenderer* sprite = GetComponent<eng::SpriteRenderer>(); sprite && m_sprEmitterOn)
        sprite->SetSprite(m_sprEmitterOn);
    ShowEndPoint(true);
    if (m_bHasAudio)
        if (eng::AudioSource* audio = m_gcAudio.Get()) audio->Play();
    // Two frames beyond the sweep, so that the sweep's last frame is drawn before it stops.
    if (m_bHasTimer)
        m_iTimerHandle = TimerManager::AddTimer(m_fArcTrackingDuration + 2.0f * TimerManager::fGameDeltaTime(), this,
                                                &RotatingLaserBeam::TimerTurnOff);
}

void RotatingLaserBeam::TurnOff() {
    TurnOffInstant();
    if (m_bHasTimer) ScheduleSwitchOn(m_fTimeOff);
}

void RotatingLaserBeam::TurnOffInstant() {
    CollapseBeam();
    if (eng::LineRenderer* line = m_gcLineRenderer.Get()) line->SetEnabled(false);
    if (eng::AudioSource* audio = m_gcAudio.Get()) audio->Stop();
    if (eng::SpriteRenderer* sprite = GetComponent<eng::SpriteRenderer>(); sprite && m_sprEmitterOff)
        sprite->SetSprite(m_sprEmitterOff);
    ShowEndPoint(false);
    m_bIsOn = false;
}

void RotatingLaserBeam::TimerWindUp() {
    m_iTimerHandle = 0;
    BeginWindUp();
}

void RotatingLaserBeam::TimerTurnOn() {
    m_iTimerHandle = 0;
    TurnOn();
}

void RotatingLaserBeam::TimerTurnOff() {
    m_iTimerHandle = 0;
    // The sweep's end normally flips the direction in the frame step. A beam switched on when
    // the frame's delta was 0 (its timer then lands on the sweep's very end) can be switched
    // off before any frame saw the end: flip here so the next sweep still goes back.
    if (m_bPingPong && TimerManager::fGameTime() - m_fEventTime >= 0.5f * m_fArcTrackingDuration)
        m_bIsForward = !m_bIsForward;
    TurnOff();
}

void RotatingLaserBeam::CleanRemoveTimer() {
    // A warning whose switch-on is cancelled warns of nothing.
    if (m_bIsWindingUp) EndWindUp();
    if (m_iTimerHandle == 0) return;
    // At most one switch is pending; clearing every kind covers waiting, warning, on and off.
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &RotatingLaserBeam::TimerWindUp);
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &RotatingLaserBeam::TimerTurnOn);
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &RotatingLaserBeam::TimerTurnOff);
    m_iTimerHandle = 0;
}

void RotatingLaserBeam::SetDefaults() {
    m_bIsWaiting = false;
    m_bIsWindingUp = false;
    m_bIsOn = false;
    m_bIsForward = true;
    m_fEventTime = 0.0f;
    m_fRatioOffset = 0.0f;
    m_fTrackingAngle = 0.0f;
    m_iTimerHandle = 0;
}

// ---- room object -------------------------------------------------------------------------------

void RotatingLaserBeam::OnRoomEnter() {
    if (!m_bIsOn) StartSequence();
}

void RotatingLaserBeam::OnRoomExit() {
    CleanRemoveTimer();
    TurnOffInstant();
    SetDefaults();
}

void RotatingLaserBeam::OnPlayerHasDied() {
    CleanRemoveTimer();
    TurnOffInstant();
}

void RotatingLaserBeam::OnPlayerRespawn() { StartSequence(); }

// ---- the sweep ---------------------------------------------------------------------------------

void RotatingLaserBeam::OnFrame() {
    if (m_bIsWindingUp) AimWindUp();  // a door shut across it since the warning began
    if (!m_bIsOn) return;
    const float fNow = TimerManager::fGameTime();
    const float t = m_fArcTrackingDuration > 0.0f ? std::fabs((fNow - m_fEventTime) / m_fArcTrackingDuration) : 1.0f;
    const float fStep = eng::Clamp01(m_bIsForward ? t : 1.0f - t);
    if (t >= 1.0f) {
        m_fEventTime = fNow;
        if (m_bPingPong) m_bIsForward = !m_bIsForward;
    }
    m_fTrackingAngle = ArcAngleAt(fStep);

    const eng::Vec2 v = BeamDirection(m_fTrackingAngle);
    m_aPositions[0] = transform().Position() + eng::Vec3{0.0f, 0.0f, s_fBeamDepthOffset};
    if (v.LengthSquared() < 1e-6f) {
        // Not a travel direction: no beam at all.
        m_aPositions[1] = m_aPositions[0];
        ApplyPositions();
        return;
    }

    eng::GameObject* goMet = nullptr;
    m_aPositions[1] = CastBeam(v, goMet);
    ApplyPositions();

    if (goMet && goMet->CompareTag(Types::s_sTag_Player))
        if (PlayerHitDetection* player = goMet->GetComponent<PlayerHitDetection>()) player->DoImpact();

    if (eng::GameObject* end = m_goEndPointParticles.Get()) end->transform().SetPosition(m_aPositions[1]);
}

float RotatingLaserBeam::ArcAngleAt(float fStep) const {
    return m_fRotationArcDegrees * Easing::EaseInOut(fStep, m_iEasingType) - m_fRotationArcDegrees * 0.5f;
}

eng::Vec3 RotatingLaserBeam::CastBeam(eng::Vec2 v, eng::GameObject*& goMet) const {
    const eng::Vec3 vEmitter = transform().Position();
    eng::RaycastHit hit;
    const eng::PhysicsSystem* physics = eng::PhysicsSystem::Current();
    const bool bHit = physics && physics->RayCast(vEmitter.xy() + v * m_fColliderRayCastOffset, v, kRayLength,
                                                  m_iRayCastLayerMask, hit);
    goMet = bHit ? hit.object : nullptr;
    return bHit ? eng::Vec3{hit.point, 0.0f} : vEmitter + eng::Vec3{v * kBeamReach, 0.0f};
}

void RotatingLaserBeam::OnDestroy() {
    CleanRemoveTimer();
    if (eng::GameObject* end = m_goEndPointParticles.Get()) eng::World::Current().Destroy(end);
}

void RotatingLaserBeam::CollapseBeam() {
    m_aPositions[0] = transform().Position() + eng::Vec3{0.0f, 0.0f, s_fBeamDepthOffset};
    m_aPositions[1] = m_aPositions[0];
    ApplyPositions();
}

void RotatingLaserBeam::ApplyPositions() {
    if (eng::LineRenderer* line = m_gcLineRenderer.Get()) {
        line->SetPosition(0, m_aPositions[0]);
        line->SetPosition(1, m_aPositions[1]);
    }
}

void RotatingLaserBeam::ShowEndPoint(bool bShow) {
    eng::GameObject* end = m_goEndPointParticles.Get();
    if (bShow && !end && m_goEndPointParticlePrefab) {
        // Made once and kept: later sweeps only switch it on and off.
        end = eng::Instantiate(m_goEndPointParticlePrefab, transform().Position());
        m_goEndPointParticles = end;
    }
    if (!end) return;
    if (bShow) end->transform().SetPosition(transform().Position());
    end->SetActive(bShow);
    if (eng::ParticleSystem* particles = end->GetComponentInChildren<eng::ParticleSystem>(true)) {
        if (bShow) particles->Play();
        else particles->Stop();
    }
}
