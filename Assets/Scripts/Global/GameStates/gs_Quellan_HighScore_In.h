#pragma once
// Game A's initials entry and table.
#include "Global/GameStates/gs_Brakkus_HighScore_In.h"

class gs_Quellan_HighScore_In : public gs_Brakkus_HighScore_In {
protected:
    HighScore_Braklan* Screen() const override;
    bool EntryThisGo() const override;
    void SaveScore(std::string_view sName) const override;
    EGameStates ExitState() const override { return EGameStates::_QUELLAN_HIGHSCORE_EXIT; }
    bool ClearsConfirmAfterSave() const override { return true; }
};
