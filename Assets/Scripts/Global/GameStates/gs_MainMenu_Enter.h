#pragma once
// Game A's main menu fades in; a third of a second later the in-state takes over.
// gs_Brakkus_MainMenu_Enter is the same for game B.
#include <cstdint>

#include "Global/GameStates/GameState.h"

class MainMenu;

class gs_MainMenu_Enter : public GameState {
public:
    static constexpr float s_fEntrySeconds = 1.0f / 3.0f;

    uint64_t m_iTimerHandle = 0;

    void OnStart() override;
    void EnterMainMenu();

protected:
    virtual MainMenu* Menu() const;
    virtual EGameStates InState() const { return EGameStates::_MAINMENU_IN; }
    virtual bool ShowsPointer() const { return true; }
};

// Game B's main menu fades in; no pointer change.
class gs_Brakkus_MainMenu_Enter : public gs_MainMenu_Enter {
protected:
    MainMenu* Menu() const override;
    EGameStates InState() const override { return EGameStates::_BRAKKUS_MAINMENU_IN; }
    bool ShowsPointer() const override { return false; }
};
