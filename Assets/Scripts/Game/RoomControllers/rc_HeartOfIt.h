#pragma once
// The final room of game A. Its objects (the heart and its guards) stay switched off until the
// player arrives. When the heart is destroyed the game mode broadcasts "_INDUCE_SLOWDOWN" and
// this room plays the completion sequence: the game clock slows to a standstill, the screen
// whitens, the five completion lines appear one by one, the screen darkens and the game ends.
//
// The sequence waits in real time (the engine's unscaled frame time), so neither the stopped
// game clock nor a pause holds it up. From the heart's death: 67 steps of 0.1 s bring the
// clock's scale from 1 to exactly 0 (about 6.7 s), then 1 + 5 + 16.5 + 2 = 24.5 s of sequence.
#include <cstdint>

#include "Engine/Core/Entity.h"
#include "Engine/Data/Template.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "UI/CompletionSequenceGetter.h"

class rc_HeartOfIt : public RoomControllerBase {
public:
    // The sequence's numbers.
    static constexpr float s_fSlowDownStep = 0.015f;
    static constexpr float s_fSlowDownStopAt = 0.01f;
    static constexpr float s_fSlowDownStepWait = 0.1f;
    static constexpr float s_fAfterSlowDownWait = 1.0f;
    static constexpr float s_fAfterWhitenerWait = 5.0f;
    static constexpr float s_aLineWaits[CompletionSequenceGetter::s_iLineCount] = {3.5f, 3.5f, 3.5f, 2.5f, 3.5f};
    static constexpr float s_fAfterDarkenerWait = 2.0f;
    static constexpr float s_fWhitenerDepth = -0.76f;
    static constexpr float s_fDarkenerDepth = -0.8f;

    enum class EPhase : int32_t { _IDLE, _SLOWING, _HOLDING, _WHITENED, _LINES, _DARKENED, _DONE };

    eng::Ref<eng::GameObject> m_goRoomObjects;  // holds the room's objects; off until entered
    eng::Ref<eng::GameObject> m_goLaser;        // switched off when the sequence starts
    eng::Prefab m_goScreenWhitener;
    eng::Prefab m_goScreenDarkener;

    // ---- the routine's state ------------------------------------------------------------------
    bool m_bSlowingDown = false;
    EPhase m_iPhase = EPhase::_IDLE;
    int32_t m_iSlowDownSteps = 0;   // scale steps taken so far
    int32_t m_iLine = -1;           // last completion line shown
    float m_fWaitRemaining = 0.0f;  // real seconds until the next step

    void OnCreate() override;
    void OnDisable() override;
    void OnRoomEnter() override;
    /// Listener of "_INDUCE_SLOWDOWN": the laser goes off and the sequence starts.
    void InduceSlowDown();
    /// Starts the routine (once); it then runs one step per frame on the world's routine list.
    void RunCompletionSequence();
    /// One frame of the routine, fRealDelta real seconds after the last; false once finished.
    bool StepCompletionSequence(float fRealDelta);
    bool IsRunningCompletion() const { return m_iPhase != EPhase::_IDLE && m_iPhase != EPhase::_DONE; }

    static void Describe(eng::Fields<rc_HeartOfIt>& f);

private:
    void SpawnScreenEffect(const eng::Prefab& prefab, float fDepth) const;
    CompletionSequenceGetter* CompletionText() const;
    uint64_t m_iRoutine = 0;
    bool m_bListening = false;
};
