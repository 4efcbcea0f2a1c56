#pragma once
// A laser beam that sweeps back and forth through an arc from a fixed emitter. Each frame it
// casts a ray from the emitter and ends at the first collider it meets (triggers are passed
// through), so walls, doors and enemies stop it; the ship it touches dies. With m_bHasTimer it
// switches itself off after each sweep and on again m_fTimeOff later. Before every switch-on
// it warns with a flickering line where the sweep will start (LaserWindUp, a child object): the
// warning takes the last part of the wait, and a wait shorter than the warning is stretched.
//
// The beam is the object's LineRenderer (two world points): a 1-pixel core that the template
// makes additive with a glow width, so bloom makes it shine.
#include <cstdint>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/NPC/LaserWindUp.h"
#include "Global/Core/Types.h"

class RotatingLaserBeam : public eng::Component, public IRoom_EnemyObject {
public:
    /// Width of the beam's core at both ends.
    static constexpr float s_fBeamWidth = 0.01f;
    /// The beam is drawn this far behind its emitter.
    static constexpr float s_fBeamDepthOffset = 0.1f;

    // ---- set by the scene ----------------------------------------------------------------------
    bool m_bHasTimer = true;
    bool m_bHasAudio = true;
    float m_fStartOffsetSeconds = 0.0f;
    float m_fArcTrackingOffset = 0.0f;  // fraction of a sweep already done at switch-on
    float m_fTimeOff = 1.0f;
    bool m_bPingPong = true;
    float m_fRotationArcDegrees = 90.0f;
    float m_fArcTrackingDuration = 6.0f;  // seconds per sweep
    EDirection m_iDir = EDirection::_VERTICAL_U2D;
    EEasingType m_iEasingType = EEasingType::Quartic;
    float m_fColliderRayCastOffset = 0.08f;
    uint32_t m_iRayCastLayerMask = eng::kAllLayers;
    eng::Prefab m_goEndPointParticlePrefab;
    const eng::Sprite* m_sprEmitterOn = nullptr;   // emitter look while on (optional)
    const eng::Sprite* m_sprEmitterOff = nullptr;  // and while off

    // ---- state ---------------------------------------------------------------------------------
    eng::Ref<eng::LineRenderer> m_gcLineRenderer;
    eng::Vec3 m_aPositions[2]{};
    eng::Ref<eng::AudioSource> m_gcAudio;
    eng::Ref<eng::GameObject> m_goEndPointParticles;
    eng::Ref<LaserWindUp> m_gcWindUp;  // the warning line (optional: without it the wait stays, unseen)
    bool m_bIsOn = false;
    bool m_bIsWindingUp = false;
    bool m_bIsForward = true;
    bool m_bIsWaiting = false;
    uint64_t m_iTimerHandle = 0;
    float m_fEventTime = 0.0f;
    float m_fTrackingAngle = 0.0f;
    float m_fRatioOffset = 0.0f;

    /// Lethal at once (the warning, if one was showing, ends).
    void TurnOn();
    void TurnOff();
    /// Collapses the beam onto the emitter, silences it and hides the end-point effect.
    void TurnOffInstant();
    void CleanRemoveTimer();
    /// Not waiting, off, forward, every time, the angle and the timer handle back to 0.
    void SetDefaults();

    /// The centre direction of the arc for m_iDir; zero for a direction that is not one of the
    /// four travel directions.
    eng::Vec2 CentreDirection() const;
    /// The beam direction at a tracking angle (degrees from the centre direction).
    eng::Vec2 BeamDirection(float fAngleDegrees) const;
    /// The tracking angle at a step of the sweep (0 one end of the arc, 1 the other), eased.
    float ArcAngleAt(float fStep) const;
    eng::Vec3 BeamEnd() const { return m_aPositions[1]; }

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnReset() override { SetDefaults(); }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<RotatingLaserBeam>& f);

private:
    void StartSequence();
    /// Warns for the last part of fWaitSeconds, then switches on.
    void ScheduleSwitchOn(float fWaitSeconds);
    void BeginWindUp();
    void EndWindUp();
    /// Lays the warning line where the next sweep starts, up to what it meets.
    void AimWindUp();
    /// Casts the beam's ray along v: where the beam ends, and the object it met there (or null).
    eng::Vec3 CastBeam(eng::Vec2 v, eng::GameObject*& goMet) const;
    void TimerWindUp();
    void TimerTurnOn();
    void TimerTurnOff();
    void ShowEndPoint(bool bShow);
    void ApplyPositions();
    void CollapseBeam();
};
