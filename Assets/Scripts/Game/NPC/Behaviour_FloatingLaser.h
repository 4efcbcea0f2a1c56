#pragma once
// The floating laser: an enemy that idles, warms up and fires a beam, over and over while its
// room is active. With the defaults it idles 6.25 s, warms up 0.75 s and fires 3 s: one shot
// every 10 s, the first 7 s after room entry. The beam is a child object (m_goLaser) that is
// active only while firing and kills by its own trigger; the player's death freezes the cycle.
// Through the warm-up a flickering line (LaserWindUp, a child object) shows where it will fire.
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteField.h"
#include "Game/NPC/EnemyObjectBase.h"
#include "Game/NPC/LaserWindUp.h"
#include "Global/GameAudioManager.h"

class Behaviour_FloatingLaser : public EnemyObjectBase {
public:
    enum class ELaserState : int32_t { _IDLE_OFF = 0, _WARM_UP = 1, _IDLE_ON = 2 };

    /// Warm-up time; the idle phase is m_fLaserInactiveTime less the part of this that the
    /// room-entry warning takes.
    static constexpr float s_fWarmUpDuration = 0.75f;
    static_assert(s_fWarmUpDuration >= LaserWindUp::s_fDuration, "the warm-up is the laser's warning");

    // ---- set by the template -----------------------------------------------------------------
    eng::Ref<eng::GameObject> m_goLaser;
    const eng::Sprite* m_WarmUpMat = nullptr;  // looks: warming up (alternates with the next one)
    const eng::Sprite* m_WarmUpMatAlt = nullptr;
    const eng::Sprite* m_ActiveMat = nullptr;    // firing
    const eng::Sprite* m_InactiveMat = nullptr;  // idle
    float m_fLaserInactiveTime = 8.0f;
    float m_fLaserActiveTime = 3.0f;

    // ---- state -------------------------------------------------------------------------------
    float m_fNextEventTime = 0.0f;
    eng::Ref<GameAudioManager> m_gcAudioManager;
    eng::Ref<LaserWindUp> m_gcWindUp;  // the warning line (optional)
    ELaserState m_iState = ELaserState::_IDLE_OFF;

    void OnRoomEnter() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// Beam on, firing look, beam sound.
    void LaserOn();
    /// Beam off, idle look, the next change m_fLaserInactiveTime from now; the shot sound
    /// only when asked.
    void LaserOff(bool bPlayAudio);
    ELaserState GetLaserState() const { return m_iState; }
    bool IsBeamActive() const;

    static void Describe(eng::Fields<Behaviour_FloatingLaser>& f);

private:
    float IdleDuration() const { return m_fLaserInactiveTime - Types::s_fDUR_FloatingLaserWarmUp; }
    void SetLook(const eng::Sprite* sprite);
    void ShowWarning(bool bShow);
    void PlayAt(EGameSFX iSFX) const;
};
