#pragma once
// The menu fades out for a little over 0.6 s of game time, then game A's level loads.
// gs_Brakkus_MainMenu_Exit is the same for game B.
#include <string_view>

#include "Global/GameStates/GameState.h"

class gs_MainMenu_Exit : public GameState {
public:
    static constexpr float s_fFadeOutSeconds = 0.6f;

    float m_fEventTime = 0.0f;

    void OnStart() override;
    void OnFrame() override;

protected:
    virtual EGameStates GameEnterState() const { return EGameStates::_GAME_ENTER; }
    virtual std::string_view LevelScene() const;
    virtual bool HidesPointer() const { return true; }
};

// Game B's menu fades out, then its arena loads.
class gs_Brakkus_MainMenu_Exit : public gs_MainMenu_Exit {
protected:
    EGameStates GameEnterState() const override { return EGameStates::_BRAKKUS_GAME_ENTER; }
    std::string_view LevelScene() const override;
    bool HidesPointer() const override { return false; }
};
