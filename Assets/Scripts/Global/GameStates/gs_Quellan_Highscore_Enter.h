#pragma once
// Game A's high-score screen comes up; the game camera goes back to its defaults.
#include "Global/GameStates/gs_Brakkus_HighScore_Enter.h"

class gs_Quellan_Highscore_Enter : public gs_Brakkus_HighScore_Enter {
protected:
    std::string_view StateName() const override { return "Quellan_HighScore_Enter"; }
    HighScore_Braklan* Screen() const override;
    std::string_view MissingScreenMessage() const override { return "Unable to get Quellan High Score Controller!"; }
    EGameStates InState() const override { return EGameStates::_QUELLAN_HIGHSCORE_IN; }
    void AfterShowing() override;
};
