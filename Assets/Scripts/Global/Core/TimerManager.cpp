#include "Global/Core/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/HandlerFault.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Global/Core/Types.h"

namespace {

// One pending timer. The table keeps them sorted by (handle, order added) from its back, so
// walking it back to front is "earliest due first, then in the order added", the timers
// sharing a handle sit next to each other, and the timers that fire leave from near the back
// (no shifting of the whole table for each).
struct PendingTimer {
    uint64_t m_iHandle;
    uint64_t m_iSequence;  // increases with every AddTimer
    Callback m_Callback;
};

struct TimerState {
    std::recursive_mutex m_Lock;
    std::vector<PendingTimer> m_aEventTable;
    uint64_t m_iNextSequence = 0;
    float m_fGameDeltaTime = 0.0f;
    float m_fFixedDeltaTime = Types::s_fFixedDeltaTimeUpdate;
    float m_fUIDeltaTime = 0.0f;
    float m_fGameDeltaScaler = 1.0f;
    float m_fUIDeltaScaler = 1.0f;
    float m_fGameTime = 0.0f;
    float m_fUITime = 0.0f;

    // Enough for a busy room; the table grows (once) beyond it if ever needed.
    TimerState() { m_aEventTable.reserve(512); }
};

TimerState& State() {
    static TimerState s_State;
    return s_State;
}

using Lock = std::lock_guard<std::recursive_mutex>;

float Clamp01(float f) {
    if (!(f > 0.0f)) return 0.0f;  // also NaN
    return f < 1.0f ? f : 1.0f;
}

// Seconds of game time to whole milliseconds, in single precision as the handles have always
// been made. Negative or NaN times read as 0 and huge ones saturate, instead of the undefined
// float-to-unsigned conversion.
uint64_t ToMilliseconds(float fSeconds) {
    float fMs = fSeconds * 1000.0f;
    if (!(fMs > 0.0f)) return 0;
    if (fMs >= 18446744073709551616.0f) return UINT64_MAX;
    return static_cast<uint64_t>(fMs);
}

using TimerIt = std::vector<PendingTimer>::iterator;

// The timers of iHandle: [first, last), the last added first.
std::pair<TimerIt, TimerIt> HandleRange(TimerState& s, uint64_t iHandle) {
    auto first = std::lower_bound(s.m_aEventTable.begin(), s.m_aEventTable.end(), iHandle,
                                  [](const PendingTimer& t, uint64_t h) { return t.m_iHandle > h; });
    auto last = std::upper_bound(first, s.m_aEventTable.end(), iHandle,
                                 [](uint64_t h, const PendingTimer& t) { return h > t.m_iHandle; });
    return {first, last};
}

// First added timer of iHandle that was pending when the pass began, or end().
TimerIt FindFirstOfPass(TimerState& s, uint64_t iHandle, uint64_t iPassEnd) {
    auto [first, last] = HandleRange(s, iHandle);
    for (auto it = last; it != first;) {
        --it;
        if (it->m_iSequence < iPassEnd) return it;
    }
    return s.m_aEventTable.end();
}

// A timer is known by when it fell due and whom it calls.
void ReportTimerFault(uint64_t iHandle, const Callback& callback) {
    std::string handler = "timer due at " + std::to_string(iHandle) + " ms";
    if (const std::string owner = eng::HandlerFault::OwnerName(callback.GetReceiverEntity()); !owner.empty())
        handler += " for " + owner;
    eng::HandlerFault::Report(handler);
}

// Runs the timers of one handle that were pending when the pass began, in the order added.
// Each is taken off the table before it runs, so whatever it adds, cancels or clears applies to
// the timers after it. Returns false when a callback failed.
bool InvokeHandle(TimerState& s, uint64_t iHandle, uint64_t iPassEnd) {
    for (;;) {
        auto it = FindFirstOfPass(s, iHandle, iPassEnd);
        if (it == s.m_aEventTable.end()) return true;
        Callback callback = std::move(it->m_Callback);
        s.m_aEventTable.erase(it);
        if (!callback.IsAlive()) continue;  // receiver destroyed: skip, keep going
        try {
            callback();
        } catch (...) {
            ReportTimerFault(iHandle, callback);
            return false;
        }
    }
}

// Removes what is left of a handle's entry from this pass; later additions stay pending.
void ClearHandle(TimerState& s, uint64_t iHandle, uint64_t iPassEnd) {
    auto [first, last] = HandleRange(s, iHandle);
    auto kept = std::remove_if(first, last, [&](const PendingTimer& t) { return t.m_iSequence < iPassEnd; });
    s.m_aEventTable.erase(kept, last);
}

}  // namespace

float TimerManager::fGameDeltaTime() { return State().m_fGameDeltaTime; }
float TimerManager::fUIDeltaTime() { return State().m_fUIDeltaTime; }
float TimerManager::fGameDeltaScale() { return State().m_fGameDeltaScaler; }
float TimerManager::fFixedDeltaTime() { return State().m_fFixedDeltaTime; }
float TimerManager::fGameTime() { return State().m_fGameTime; }
float TimerManager::fUIGameTime() { return State().m_fUITime; }

void TimerManager::SetGameTimeScale(float fScale) {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    s.m_fGameDeltaScaler = Clamp01(fScale);
}

void TimerManager::SetUITimeScale(float fScale) {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    s.m_fUIDeltaScaler = Clamp01(fScale);
}

void TimerManager::SetDefaults(float fGS, float fUI) {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    if (eng::World::HasCurrent()) eng::World::Current().time().fixedDeltaTime = Types::s_fFixedDeltaTimeUpdate;
    SetGameTimeScale(fGS);
    SetUITimeScale(fUI);
}

void TimerManager::SetGameTime(float fSeconds) {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    const int64_t iShiftMs =
        static_cast<int64_t>(ToMilliseconds(fSeconds)) - static_cast<int64_t>(ToMilliseconds(s.m_fGameTime));
    for (PendingTimer& t : s.m_aEventTable)
        t.m_iHandle = static_cast<uint64_t>(std::max<int64_t>(0, static_cast<int64_t>(t.m_iHandle) + iShiftMs));
    s.m_fGameTime = fSeconds;
}

bool TimerManager::IsPaused() { return State().m_fGameDeltaScaler < 0.001f; }
void TimerManager::PauseGame() { SetGameTimeScale(0.0f); }
void TimerManager::UnPauseGame() { SetGameTimeScale(1.0f); }

uint64_t TimerManager::AddTimer(float fTTLSeconds, const Callback& callback) {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    const float fDue = s.m_fGameTime + fTTLSeconds;
    const uint64_t iHandle = ToMilliseconds(fDue);
    // After every timer already due in the same millisecond (before them in the table): they
    // fire in the order added.
    s.m_aEventTable.insert(HandleRange(s, iHandle).first, PendingTimer{iHandle, s.m_iNextSequence++, callback});
    return iHandle;
}

void TimerManager::ClearTimerHandler(uint64_t iHandle, const Callback& callback) {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    auto [first, last] = HandleRange(s, iHandle);
    // The last-added equal callback goes.
    for (auto it = first; it != last; ++it) {
        if (it->m_Callback == callback) {
            s.m_aEventTable.erase(it);
            return;
        }
    }
}

void TimerManager::ClearAll() {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    s.m_aEventTable.clear();
}

void TimerManager::ClearWhere(const std::function<bool(const Callback&)>& bDrop) {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    std::erase_if(s.m_aEventTable, [&](const PendingTimer& t) { return bDrop(t.m_Callback); });
}

void TimerManager::ListAll() {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    const PendingTimer* previous = nullptr;
    for (auto it = s.m_aEventTable.rbegin(); it != s.m_aEventTable.rend(); ++it) {
        if (!previous || previous->m_iHandle != it->m_iHandle) eng::Log::Info("Key: " + std::to_string(it->m_iHandle));
        previous = &*it;
    }
}

void TimerManager::Update() {
    // The engine's frame time; the game applies its own scales on top of it.
    Update(eng::World::HasCurrent() ? eng::World::Current().time().deltaTime : 0.0f);
}

void TimerManager::Update(float frameDeltaSeconds) {
    TimerState& s = State();
    Lock lock(s.m_Lock);
    // Time only runs forward, whatever the frame source reports.
    const float dt = frameDeltaSeconds > 0.0f && std::isfinite(frameDeltaSeconds) ? frameDeltaSeconds : 0.0f;
    s.m_fGameDeltaTime = dt * s.m_fGameDeltaScaler;
    s.m_fUIDeltaTime = dt * s.m_fUIDeltaScaler;
    s.m_fGameTime += s.m_fGameDeltaTime;
    s.m_fUITime += s.m_fUIDeltaTime;
    const uint64_t iNow = ToMilliseconds(s.m_fGameTime);

    // Only timers pending before this pass fire in it; those that callbacks add wait for the
    // next frame, even when they fall due in a millisecond that is firing now.
    const uint64_t iPassEnd = s.m_iNextSequence;
    for (;;) {
        auto due = std::find_if(s.m_aEventTable.rbegin(), s.m_aEventTable.rend(),
                                [&](const PendingTimer& t) { return t.m_iHandle > iNow || t.m_iSequence < iPassEnd; });
        if (due == s.m_aEventTable.rend() || due->m_iHandle > iNow) break;
        const uint64_t iHandle = due->m_iHandle;
        InvokeHandle(s, iHandle, iPassEnd);
        ClearHandle(s, iHandle, iPassEnd);
    }
}
