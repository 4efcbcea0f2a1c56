// ResetToProcessStart is the one reset every test world, benchmark and fuzz run relies on: a
// piece of process-wide state it forgets leaks from one game (or test) into the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Game/Map/VisitedRooms.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/MathUtil.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/DevModeCheck.h"
#include "Global/GameMode.h"
#include "Global/GameMode_Brakkus.h"
#include "Global/GameStatics.h"

namespace {

// Shared by the listener probe and the timer probe, which each zero it before firing so that calls
// counted earlier don't matter.
int g_iCalls = 0;

// The receiver has static storage, so the pointer kept by the bus or the timers stays valid
// between leave and isFresh.
struct Counter {
    void Count() { ++g_iCalls; }
} g_counter;

struct LeftoverCase {
    const char* name;
    std::function<void()> leave;    // what a game (or a test) leaves behind
    std::function<bool()> isFresh;  // true once the state is as a new process has it
};

// Each leave must set something a new process does not have, such as wave 7 against 1. State added
// to the reset needs a row here, or nothing in this table notices when it is forgotten.
const LeftoverCase kLeftovers[] = {
    {"a listener on the event bus",
     [] { Messenger::AddListener(Types::s_sHUD_ScoreUpdated, &g_counter, &Counter::Count); },
     [] {
         g_iCalls = 0;
         Messenger::Invoke(Types::s_sHUD_ScoreUpdated);
         return g_iCalls == 0;
     }},
    {"a pending timer", [] { TimerManager::AddTimer(0.01f, &g_counter, &Counter::Count); },
     [] {
         // The timer is due after 0.01, so one step of 1.0 would fire it if it were still pending.
         g_iCalls = 0;
         TimerManager::Update(1.0f);
         return g_iCalls == 0;
     }},
    {"a paused game clock", [] { TimerManager::PauseGame(); }, [] { return !TimerManager::IsPaused(); }},
    {"pausing allowed", [] { GameMode::SetCanPause(true); }, [] { return !GameMode::CanPause(); }},
    {"a visited room", [] { VisitedRooms::Enter("ROOM_R1C1"); },
     [] { return !VisitedRooms::Has("ROOM_R1C1") && VisitedRooms::Current().empty(); }},
    {"the wave number of the last arena", [] { GameMode_Brakkus::s_iWaveNumber = 7; },
     [] { return GameMode_Brakkus::s_iWaveNumber == 1; }},
    {"the room origin a game installed", [] { MathUtil::SetRoomOriginSource([] {
                                                  return eng::Vec2{3.84f, 0.0f};
                                              }); },
     [] {
         // With the origin at x 3.84 the room's left limit is 3.84 - 1.76 = 2.08, so x 0.5 is
         // moved to 2.08. With the origin given as (0, 0) it stays 0.5, and the difference shows
         // the leftover.
         const eng::Vec2 p{0.5f, 0.5f};
         const eng::Vec3 installed = MathUtil::GetBoundsCheckedVector(p, 0.0f);
         const eng::Vec3 fresh = MathUtil::GetBoundsCheckedVector(p, 0.0f, eng::Vec2{0.0f, 0.0f});
         return installed.x == fresh.x && installed.y == fresh.y;
     }},
    {"the movers' stand-in answers",
     [] {
         // The fresh answer is true, so the leftover has to be false to be seen.
         MoverContext::Sources s;
         s.isQuellan = [] { return false; };
         MoverContext::SetSources(s);
     },
     [] { return MoverContext::IsQuellan(); }},
    {"the last game's score", [] { GameGlobals::s_iBrakkusCurrentScore = 125000; },
     [] { return GameGlobals::s_iBrakkusCurrentScore == 0; }},
    {"development start allowed", [] { DevModeCheck::SetDevelopmentStartAllowed(true); },
     [] { return !DevModeCheck::IsDevelopmentStartAllowed(); }},
};

TEST(GameStatics, ResetToProcessStartForgetsWhatTheLastGameLeftBehind) {
    GameStatics::ResetToProcessStart();
    for (const LeftoverCase& c : kLeftovers) {
        c.leave();
        EXPECT_FALSE(c.isFresh()) << c.name << ": the case leaves nothing behind, so it proves nothing";
        // The probe above may use up what was left, as the timer probe does by advancing the
        // timers, so it is left again before the reset.
        c.leave();
        GameStatics::ResetToProcessStart();
        EXPECT_TRUE(c.isFresh()) << c.name << " survives the reset";
    }
    GameStatics::ResetToProcessStart();
}

}  // namespace
