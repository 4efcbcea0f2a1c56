#include "Global/GameStatics.h"

#include "Game/DoorsTeleportsBarriers/DoorwayTrigger.h"
#include "Game/Map/VisitedRooms.h"
#include "Game/NPC/EnemyContext.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/BestRuns.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/MathUtil.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/DevModeCheck.h"
#include "Global/GameAudioManager.h"
#include "Global/GameCamera.h"
#include "Global/GameContext.h"
#include "Global/GameMode.h"
#include "Global/GameMode_Brakkus.h"
#include "Global/WatchRun.h"
#include "Player/ControlBindings.h"
#include "UI/UiGameLink.h"

namespace GameStatics {

void ResetToProcessStart() {
    // Records and settings.
    GameGlobals::ResetToProcessStart();  // the comfort settings with them
    ControlBindings::ResetToProcessStart();
    WatchRun::Reset();
    BestRuns::Forget();

    // Clocks and the event bus.
    Messenger::ClearAll();
    TimerManager::ClearAll();
    TimerManager::SetGameTimeScale(1.0f);
    TimerManager::SetUITimeScale(1.0f);

    // What the last game left behind.
    GameMode::ResetStatics();  // no active room, pausing forbidden, a blank map
    VisitedRooms::Clear();
    GameMode_Brakkus::s_iWaveNumber = 1;
    GameMode_Brakkus::SetControllerReference(nullptr);
    GameCamera::ResetStatics();

    // The game context back to "no game started" (the game modes' rules are stateless and stay
    // in place, as their static operations do); every stand-in a test may have left; the
    // screens' hooks last, since clearing the wave controller above points the HUD's wave line
    // at it.
    GameContext::Get().gameStarted = false;
    GameMode::InstallRules();
    MathUtil::SetRoomOriginSource(nullptr);
    MathUtil::SetBrakkusRoomOriginSource(nullptr);
    GameAudioManager::SetRoomOriginSource(nullptr);
    MoverContext::ResetSources();
    EnemyContext::ResetSources();
    DoorwayTrigger::SetRoomTransitionHandler(nullptr);
    UiGameLink::ResetHooks();

    DevModeCheck::SetDevelopmentStartAllowed(false);
}

}  // namespace GameStatics
