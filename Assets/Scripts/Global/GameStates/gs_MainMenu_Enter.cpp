#include "Global/GameStates/gs_MainMenu_Enter.h"

#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"
#include "UI/GameOverScreen.h"
#include "UI/MainMenu.h"
#include "UI/UiGameLink.h"

MainMenu* gs_MainMenu_Enter::Menu() const { return Game() ? Game()->GetMainMenuQuellan() : nullptr; }

void gs_MainMenu_Enter::OnStart() {
    if (GameOverScreen* over = Game() ? Game()->GetGameOverScreen() : nullptr) over->OnHideInstant();
    if (MainMenu* menu = Menu()) menu->OnShow();
    // Carries on from game select; after a game it fades back in with the menu.
    if (GameAudioManager* audio = Audio()) audio->PlayFrontEndMusic();
    if (ShowsPointer()) UiGameLink::SetCursorVisible(true);
    m_iTimerHandle = TimerManager::AddTimer(s_fEntrySeconds, this, &gs_MainMenu_Enter::EnterMainMenu);
}

void gs_MainMenu_Enter::EnterMainMenu() {
    if (CanChangeState()) ChangeState(InState(), "", true);
}

MainMenu* gs_Brakkus_MainMenu_Enter::Menu() const { return Game() ? Game()->GetMainMenuBrakkus() : nullptr; }
