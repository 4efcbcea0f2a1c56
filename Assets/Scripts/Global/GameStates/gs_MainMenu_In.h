#pragma once
// Game A's main menu at rest: play, exit to game select, and the high-score table over the
// menu until it is dismissed. gs_Brakkus_MainMenu_In is the same for game B.
#include <memory>
#include <string_view>

#include "Global/GameStates/GameState.h"
#include "Player/PlayerActions.h"

class HighScore_Braklan;
class MainMenu;

class gs_MainMenu_In : public GameState {
public:
    static constexpr float s_fExitToSelectSeconds = 1.0f;
    static constexpr float s_fHideTableSeconds = 0.25f;

    bool m_bIsLisentingForInput = false;
    std::unique_ptr<PlayerActions> m_PlayerActionsBindings;
    eng::Ref<GameInstance> m_GameInstanceInScene;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override { RemoveListeners(); }

    void BeginTransitionToGame();
    void BeginTransitionToGameSelect();
    void EndTransitionToGameSelect();
    void ShowHighScroreTable();
    void HideHighScoreTable();

protected:
    virtual MainMenu* Menu() const;
    virtual HighScore_Braklan* HighScoreScreen() const;
    virtual std::string_view ShowTableEvent() const;
    virtual EGameStates ExitState() const { return EGameStates::_MAINMENU_EXIT; }
    /// Game A's exit to game select also hides the completion text.
    virtual void OnLeavingToGameSelect();

private:
    void RemoveListeners();
    bool m_bListening = false;
};

// Game B's main menu at rest.
class gs_Brakkus_MainMenu_In : public gs_MainMenu_In {
protected:
    MainMenu* Menu() const override;
    HighScore_Braklan* HighScoreScreen() const override;
    std::string_view ShowTableEvent() const override;
    EGameStates ExitState() const override { return EGameStates::_BRAKKUS_MAINMENU_EXIT; }
    void OnLeavingToGameSelect() override {}
};
