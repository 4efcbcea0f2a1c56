#pragma once
// The game's two clocks and its one-shot timers. One per process, never instantiated.
//
// The game clock advances by the frame time times the game time scale; pausing sets that scale
// to 0, so every timer, fade and movement measured in game time stands still while the UI clock
// runs on. A timer fires once when the game clock reaches its due time; its handle is that due
// time in whole milliseconds, shared by every timer due in the same millisecond. A repeating
// action re-arms itself from its callback.
//
// Everything runs on the main thread; callbacks run inside Update and may add, cancel or clear
// timers. A timer added during Update fires at the earliest on the next Update.
#include <cstdint>
#include <functional>

#include "Global/Core/Delegate.h"

class TimerManager {
public:
    TimerManager() = delete;

    // Read-only clock state.
    static float fGameDeltaTime();   // game seconds elapsed in the last frame
    static float fUIDeltaTime();     // UI seconds elapsed in the last frame
    static float fGameDeltaScale();  // game time scale, 0..1
    static float fFixedDeltaTime();  // one fixed physics step (1/60 s)
    static float fGameTime();        // game clock, seconds
    static float fUIGameTime();      // UI clock, seconds

    /// Clamped to 0..1.
    static void SetGameTimeScale(float fScale);
    static void SetUITimeScale(float fScale);
    /// Sets the engine's fixed physics step to 1/60 s (when a world runs), then both scales.
    /// Called with (1, 1) at the start of every game.
    static void SetDefaults(float fGS, float fUI);

    /// Sets the game clock (a watched best run starts on its recording's clock: movements and
    /// behaviours read the clock itself, and its rounding, not only its differences). Pending
    /// timers keep the time they have left.
    static void SetGameTime(float fSeconds);

    /// True while the game time scale is below 0.001.
    static bool IsPaused();
    static void PauseGame();
    static void UnPauseGame();

    /// Registers a one-shot timer due fTTLSeconds after the current game time and returns its
    /// handle (the due time in whole milliseconds). The same callback may be added twice.
    static uint64_t AddTimer(float fTTLSeconds, const Callback& callback);
    template <class R, class T>
    static uint64_t AddTimer(float fTTLSeconds, R* receiver, void (T::*operation)()) {
        return AddTimer(fTTLSeconds, Callback(receiver, operation));
    }

    /// Cancels the last-added timer of this handle whose callback equals the given one.
    /// An unknown handle or callback changes nothing.
    static void ClearTimerHandler(uint64_t iHandle, const Callback& callback);
    template <class R, class T>
    static void ClearTimerHandler(uint64_t iHandle, R* receiver, void (T::*operation)()) {
        ClearTimerHandler(iHandle, Callback(receiver, operation));
    }

    /// Drops every pending timer without running it. The clocks carry on.
    static void ClearAll();
    /// Drops, without running them, the pending timers whose callback bDrop answers true for.
    static void ClearWhere(const std::function<bool(const Callback&)>& bDrop);
    /// Logs "Key: <handle>" for each pending handle (diagnostics).
    static void ListAll();

    /// Advances both clocks by the engine's last frame time and fires every timer now due.
    /// Called once per frame by the game instance before the audio manager's frame work.
    static void Update();
    /// The same with the frame time given (tests, tools). Timers fire earliest handle first
    /// and, within a handle, in the order added. A callback that throws is caught and logged
    /// with its cause, its handle and its receiver (a development build then stops, see
    /// HandlerFault); the rest of its handle's timers are dropped and the other handles still
    /// fire. A callback whose receiver is gone is skipped.
    static void Update(float frameDeltaSeconds);
};
