#pragma once
// Game A's high-score screen: game B's screen reading game A's table, score and entry flag.
#include "UI/HighScore_Braklan.h"

class HighScore_Quelkus : public HighScore_Braklan {
public:
    void OnShowInstant() override;
    void OnShowTable(bool bCheckScore) override;

    static void Describe(eng::Fields<HighScore_Quelkus>& f);

protected:
    const GameGlobals::HighScoreTable& Table() const override { return GameGlobals::s_aQuellanHighScores; }
    uint64_t CurrentScore() const override { return GameGlobals::s_iQuellanCurrentScore; }
    bool EntryThisGo() const override { return GameGlobals::s_bQUellanHighScoreEntryThisGo; }
    bool IsBrakkus() const override { return false; }
};
