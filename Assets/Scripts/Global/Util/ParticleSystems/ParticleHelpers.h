#pragma once
// The small helpers of the effects: particle systems that follow the game clock and stop on a
// broadcast, objects that remove themselves after a lifetime, and timed pick-ups that change
// their look halfway as a warning.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/ParticleSystem.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

/// Runs its particle system at the game clock's time scale: particles freeze in a pause and
/// slow with the game.
class ParticleSimulationSpeed : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> m_gtParticleSystem;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<ParticleSimulationSpeed>&) {}
};

/// Stops its particle system's emission on "_KILL_PARTICLE_SYSTEMS" (live particles run out).
class StopSystemOnMessage : public eng::Component {
public:
    void KillSystem();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(eng::Fields<StopSystemOnMessage>& f);

private:
    bool m_bStarted = false;
    bool m_bListening = false;
};

/// Removes its object m_fTTL_Seconds of game time after it first becomes active.
class KillAfterSeconds : public eng::Component {
public:
    float m_fTTL_Seconds = 1.0f;
    uint64_t m_iTimerHandle = 0;

    void KillObject();

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<KillAfterSeconds>& f);

private:
    void CancelTimer();
    bool m_bTimerPending = false;
};

/// A timed object (a pick-up): after half its lifetime it takes the warning look, at the end
/// it may play a sound and is removed.
class DestroyAfterDuration : public eng::Component {
public:
    float m_fTimeToLive = 1.0f;
    /// The warning look: the sprite renderer's tint for the second half (the engine draws
    /// sprites with one material, so the look is a colour).
    eng::Color m_gcWarningMaterial = eng::Color{1.0f, 0.35f, 0.35f, 1.0f};
    bool m_bHasWarningMaterial = true;
    EGameSFX m_iSFX = EGameSFX::_SFX_PLAYER_POWERUP_MISSED;
    bool m_bPlaySFXWhenTimingOut = false;
    float m_fEventTime = 0.0f;
    EWarnState m_iState = EWarnState::_IDLE;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<DestroyAfterDuration>& f);
};
