#include "UI/HighScore_Quelkus.h"

// Same screen, game A's record: the table, score and entry flag come from the overridden
// getters, so the shared steps apply unchanged.
void HighScore_Quelkus::OnShowInstant() { HighScore_Braklan::OnShowInstant(); }
void HighScore_Quelkus::OnShowTable(bool bCheckScore) { HighScore_Braklan::OnShowTable(bCheckScore); }

void HighScore_Quelkus::Describe(eng::Fields<HighScore_Quelkus>& f) {
    auto base = f.As<HighScore_Braklan>();
    HighScore_Braklan::Describe(base);
}

ENG_REGISTER_COMPONENT(HighScore_Quelkus)
