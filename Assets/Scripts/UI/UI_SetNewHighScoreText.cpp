#include "UI/UI_SetNewHighScoreText.h"

#include "Global/Core/GameGlobals.h"
#include "UI/UiGameLink.h"

void UI_SetNewHighScoreText::OnEnable() {
    const bool bQuellan = UiGameLink::IsQuellan();
    const uint64_t iNew = bQuellan ? GameGlobals::s_iQuellanCurrentScore : GameGlobals::s_iBrakkusCurrentScore;
    const uint64_t iOld = bQuellan ? GameGlobals::s_iQuellanPrevGameScore : GameGlobals::s_iBrakkusPrevGameScore;
    if (m_gcNew) m_gcNew->SetNumber(static_cast<long long>(iNew), 0, "NEW: ");
    if (m_gcOld) m_gcOld->SetNumber(static_cast<long long>(iOld), 0, "PREV: ");
}

void UI_SetNewHighScoreText::Describe(eng::Fields<UI_SetNewHighScoreText>& f) {
    f.Field("m_gcNew", &UI_SetNewHighScoreText::m_gcNew);
    f.Field("m_gcOld", &UI_SetNewHighScoreText::m_gcOld);
}

ENG_REGISTER_COMPONENT(UI_SetNewHighScoreText)
