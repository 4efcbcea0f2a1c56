#include "Global/GameStates/gs_MainMenu_Exit.h"

#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"
#include "UI/UiGameLink.h"

std::string_view gs_MainMenu_Exit::LevelScene() const { return Types::s_sSCENE_QuellanLvl1; }

void gs_MainMenu_Exit::OnStart() {
    if (HidesPointer()) UiGameLink::SetCursorVisible(false);
    m_fEventTime = TimerManager::fGameTime();
    // The front-end track goes with the menu, silent before the level loads.
    if (GameAudioManager* audio = Audio()) audio->FadeMusicOut(GameAudioManager::s_fFrontEndFadeOutSeconds, true);
}

void gs_MainMenu_Exit::OnFrame() {
    if (TimerManager::fGameTime() - m_fEventTime > s_fFadeOutSeconds && CanChangeState())
        ChangeState(GameEnterState(), LevelScene(), true);
}

std::string_view gs_Brakkus_MainMenu_Exit::LevelScene() const { return Types::s_sSCENE_Brakkus; }
