#pragma once
// A laser barrier across a passage of a game A room: on for m_fTimeOn, off for m_fTimeOff, over
// and over while its room is active, starting m_fTimeStartOffset after the room is entered (at
// once for 0 or less). While on, its area kills the ship that enters or stands in it. Its room
// may switch it off for good (TurnOffInstant(true)); it then ignores deaths and respawns.
// Before every switch-on it warns with a flickering line across the passage (LaserWindUp, a
// child object): the warning takes the last part of the wait, and a wait shorter than the
// warning (an immediate switch-on at room entry) is stretched to it. The on time never changes.
//
// The beam is drawn by a glowing LineRenderer on the object or a child (additive, with a glow
// width, so bloom makes it shine); an optional particle system plays with it. The end posts
// (child sprite renderers) show m_sprEmitterOn / m_sprEmitterOff when those are set.
#include <cstdint>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/NPC/LaserWindUp.h"
#include "Global/Core/Types.h"

class TimedLaserBarrier : public eng::Component, public IRoom_EnemyObject {
public:
    float m_fTimeStartOffset = -1.0f;  // delay of the first switch-on; 0 or less: at once
    float m_fTimeOn = 1.0f;
    float m_fTimeOff = 1.0f;
    const eng::Sprite* m_sprEmitterOn = nullptr;   // look of the end posts while on
    const eng::Sprite* m_sprEmitterOff = nullptr;  // and while off

    eng::Ref<eng::LineRenderer> m_gcLaserLine;         // the drawn beam (object or children)
    eng::Ref<eng::ParticleSystem> m_gcLaserParticles;  // optional sparkle (object or children)
    eng::Ref<eng::BoxCollider> m_gcCollision;          // the lethal area, enabled only while on
    eng::Ref<eng::AudioSource> m_gcAudio;              // hum while on
    eng::Ref<LaserWindUp> m_gcWindUp;                  // the warning line (optional)
    uint64_t m_iTimerHandle = 0;
    bool m_bIsOn = false;
    bool m_bIsWindingUp = false;
    bool m_bIsWaiting = false;
    bool m_bIsDeactivated = false;

    /// Lethal at once (the warning, if one was showing, ends).
    void TurnOn();
    void TurnOff();
    /// Off now, with any pending switch cancelled; bDeactivate keeps it off through deaths and
    /// respawns (a plain switch-off clears that mark).
    void TurnOffInstant(bool bDeactivate);
    void ClearTimersTurnOffInstant();
    void Deactivate() { m_bIsDeactivated = true; }
    bool IsOn() const { return m_bIsOn; }
    bool IsWindingUp() const { return m_bIsWindingUp; }

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnReset() override {}

    void OnCreate() override;
    void OnTriggerEnter(const eng::Contact& contact) override;
    void OnTriggerStay(const eng::Contact& contact) override;

    static void Describe(eng::Fields<TimedLaserBarrier>& f);

private:
    /// Warns for the last part of fWaitSeconds, then switches on.
    void ScheduleSwitchOn(float fWaitSeconds);
    void BeginWindUp();
    void EndWindUp();
    void TimerWindUp();
    void TimerTurnOn();
    void TimerTurnOff();
    void CancelPendingTimer();
    void ShowOn(bool bOn);
    void KillIfPlayer(const eng::Contact& contact) const;
    std::vector<eng::SpriteRenderer*> m_aEmitterSprites;  // the end posts, found at creation
};
