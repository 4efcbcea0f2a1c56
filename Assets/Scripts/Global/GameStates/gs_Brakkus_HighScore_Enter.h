#pragma once
// After a game of game B, with the menu scene loaded: hides the game-over screen and shows the
// high-score screen (initials entry when the score qualified, else the table).
// gs_Quellan_Highscore_Enter is the same for game A.
#include <string_view>

#include "Global/GameStates/GameState.h"

class HighScore_Braklan;

class gs_Brakkus_HighScore_Enter : public GameState {
public:
    void OnStart() override;
    void OnFrame() override;

protected:
    std::string_view StateName() const override { return "Brakkus_HighScore_Enter"; }
    virtual HighScore_Braklan* Screen() const;
    virtual std::string_view MissingScreenMessage() const { return "Unable to get Brakkus High Score Controller!"; }
    virtual EGameStates InState() const { return EGameStates::_BRAKKUS_HIGHSCORE_IN; }
    virtual void AfterShowing() {}
};
