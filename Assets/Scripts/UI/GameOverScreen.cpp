#include "UI/GameOverScreen.h"

#include "Global/Core/GameGlobals.h"
#include "UI/InGamePauseScreen.h"
#include "UI/UiGameLink.h"

void GameOverScreen::OnShowInstant(bool bIsQuellan) {
    UiGameLink::SetOnScreenControlsEnabled(false);
    ResetOnScreenControls(this);
    const bool bNewHigh =
        bIsQuellan ? GameGlobals::s_bQUellanHighScoreEntryThisGo : GameGlobals::s_bBrakkusHighScoreEntryThisGo;
    // Off first, so the panel's texts are rewritten each time it is shown.
    if (m_goNewHigh) m_goNewHigh->SetActive(false);
    if (m_goNoHigh) m_goNoHigh->SetActive(false);
    if (m_gcCanvas) m_gcCanvas->SetActive(true);
    if (bNewHigh && m_goNewHigh) m_goNewHigh->SetActive(true);
    if (!bNewHigh && m_goNoHigh) m_goNoHigh->SetActive(true);
}

void GameOverScreen::OnHideInstant() {
    if (m_gcCanvas) m_gcCanvas->SetActive(false);
    if (m_goNewHigh) m_goNewHigh->SetActive(false);
    if (m_goNoHigh) m_goNoHigh->SetActive(false);
}

bool GameOverScreen::IsShowing() const { return m_gcCanvas && m_gcCanvas->ActiveSelf(); }

void GameOverScreen::Describe(eng::Fields<GameOverScreen>& f) {
    f.Field("m_gcCanvas", &GameOverScreen::m_gcCanvas);
    f.Field("m_goNewHigh", &GameOverScreen::m_goNewHigh);
    f.Field("m_goNoHigh", &GameOverScreen::m_goNoHigh);
    f.Operation("SetDefaults", &GameOverScreen::SetDefaults);
    f.Operation("OnShowInstant", &GameOverScreen::OnShowInstant);
    f.Operation("OnHideInstant", &GameOverScreen::OnHideInstant);
}

ENG_REGISTER_COMPONENT(GameOverScreen)
