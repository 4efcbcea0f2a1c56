#include "UI/UI_SetNoHighScoreText.h"

#include "Global/Core/GameGlobals.h"
#include "UI/UiGameLink.h"

void UI_SetNoHighScoreText::OnEnable() {
    const uint64_t iScore =
        UiGameLink::IsQuellan() ? GameGlobals::s_iQuellanCurrentScore : GameGlobals::s_iBrakkusCurrentScore;
    if (m_gcNoHigh) m_gcNoHigh->SetNumber(static_cast<long long>(iScore));
}

void UI_SetNoHighScoreText::Describe(eng::Fields<UI_SetNoHighScoreText>& f) {
    f.Field("m_gcNoHigh", &UI_SetNoHighScoreText::m_gcNoHigh);
}

ENG_REGISTER_COMPONENT(UI_SetNoHighScoreText)
