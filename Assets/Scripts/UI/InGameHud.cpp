#include "UI/InGameHud.h"

#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"

void InGameHud::OnCreate() {
    m_gcCanvasGroup = GetComponent<eng::CanvasGroup>();
    GAssert::Assert(static_cast<bool>(m_gcCanvasGroup), "Hud unable to get canvas group!");
}

void InGameHud::SetDefaults() { AddListeners(); }

void InGameHud::AddListeners() {
    // Every game end clears all listeners; drop ours first so a repeated call never doubles them.
    RemoveListeners();
    Messenger::AddListener(Types::s_sHUD_WaveNumberUpdated, this, &InGameHud::OnWaveNumberUpdated);
    Messenger::AddListener(Types::s_sHUD_ScoreUpdated, this, &InGameHud::OnScoreUpdated);
    Messenger::AddListener(Types::s_sHUD_LivesUpdated, this, &InGameHud::OnLivesUpdated);
    Messenger::AddListener(Types::s_sHUD_MultiplierUpdated, this, &InGameHud::OnMultiplierUpdated);
    Messenger::AddListener(Types::s_sHUD_WeaponUpdated, this, &InGameHud::OnWeaponUpdated);
    Messenger::AddListener(Types::s_sHUD_ResetHud, this, &InGameHud::OnResetHud);
    Messenger::AddListener(Types::s_sHUD_Hide, this, &InGameHud::OnHideHud);
    m_bListening = true;
}

void InGameHud::RemoveListeners() {
    if (!m_bListening) return;
    Messenger::RemoveListener(Types::s_sHUD_WaveNumberUpdated, this, &InGameHud::OnWaveNumberUpdated);
    Messenger::RemoveListener(Types::s_sHUD_ScoreUpdated, this, &InGameHud::OnScoreUpdated);
    Messenger::RemoveListener(Types::s_sHUD_LivesUpdated, this, &InGameHud::OnLivesUpdated);
    Messenger::RemoveListener(Types::s_sHUD_MultiplierUpdated, this, &InGameHud::OnMultiplierUpdated);
    Messenger::RemoveListener(Types::s_sHUD_WeaponUpdated, this, &InGameHud::OnWeaponUpdated);
    Messenger::RemoveListener(Types::s_sHUD_ResetHud, this, &InGameHud::OnResetHud);
    Messenger::RemoveListener(Types::s_sHUD_Hide, this, &InGameHud::OnHideHud);
    m_bListening = false;
}

void InGameHud::OnHideHud() {
    for (eng::UIText* t : {m_sWaveNumber.Get(), m_sMultiplier.Get(), m_sScore.Get(), m_sLives.Get(), m_sWeapon.Get()})
        if (t) t->SetText("");
    if (PowerupCallout* callout = m_gcCallout.Get()) callout->Hide();
    if (m_gcCanvasGroup) m_gcCanvasGroup->alpha = 0.0f;
}

void InGameHud::OnResetHud() {
    m_bHasPlayer = UiGameLink::PlayerValues()._bHasPlayer;
    if (m_sWaveNumber) m_sWaveNumber->SetEnabled(m_bShowWaveInQuellan || !UiGameLink::IsQuellan());
    OnWaveNumberUpdated();
    OnMultiplierUpdated();
    OnScoreUpdated();
    OnLivesUpdated();
    OnWeaponUpdated();
    if (m_gcCanvasGroup) m_gcCanvasGroup->alpha = 1.0f;
}

void InGameHud::HideWaveNumber() {
    if (m_sWaveNumber) m_sWaveNumber->SetText("");
}

bool InGameHud::ReadPlayer(SHudPlayerValues& out) const {
    if (!m_bHasPlayer) return false;
    out = UiGameLink::PlayerValues();
    return out._bHasPlayer;
}

void InGameHud::OnWaveNumberUpdated() {
    if (m_sWaveNumber) m_sWaveNumber->SetNumber(UiGameLink::WaveNumber(), 0, "W:");
}

void InGameHud::OnScoreUpdated() {
    SHudPlayerValues v;
    if (m_sScore && ReadPlayer(v)) m_sScore->SetNumber(static_cast<long long>(v._iScore), kScoreDigits);
}

void InGameHud::OnLivesUpdated() {
    SHudPlayerValues v;
    if (m_sLives && ReadPlayer(v)) m_sLives->SetNumber(v._iLives, 0, "L:");
}

void InGameHud::OnMultiplierUpdated() {
    SHudPlayerValues v;
    if (m_sMultiplier && ReadPlayer(v)) m_sMultiplier->SetNumber(v._iMultiplier, 0, "X:");
}

void InGameHud::OnWeaponUpdated() {
    SHudPlayerValues v;
    if (m_sWeapon && ReadPlayer(v)) m_sWeapon->SetText(UiGameLink::WeaponName());
}

void InGameHud::ShowCallout(std::string_view sText) {
    if (PowerupCallout* callout = m_gcCallout.Get()) callout->Show(sText);
}

void InGameHud::Describe(eng::Fields<InGameHud>& f) {
    f.Field("m_sWaveNumber", &InGameHud::m_sWaveNumber);
    f.Field("m_sMultiplier", &InGameHud::m_sMultiplier);
    f.Field("m_sScore", &InGameHud::m_sScore);
    f.Field("m_sLives", &InGameHud::m_sLives);
    f.Field("m_sWeapon", &InGameHud::m_sWeapon);
    f.Field("m_gcCallout", &InGameHud::m_gcCallout);
    f.Field("m_bShowWaveInQuellan", &InGameHud::m_bShowWaveInQuellan);
    f.Operation("SetDefaults", &InGameHud::SetDefaults);
    f.Operation("OnHideHud", &InGameHud::OnHideHud);
    f.Operation("OnResetHud", &InGameHud::OnResetHud);
    f.Operation("HideWaveNumber", &InGameHud::HideWaveNumber);
    f.Operation("OnWaveNumberUpdated", &InGameHud::OnWaveNumberUpdated);
    f.Operation("OnScoreUpdated", &InGameHud::OnScoreUpdated);
    f.Operation("OnLivesUpdated", &InGameHud::OnLivesUpdated);
    f.Operation("OnMultiplierUpdated", &InGameHud::OnMultiplierUpdated);
    f.Operation("OnWeaponUpdated", &InGameHud::OnWeaponUpdated);
}

ENG_REGISTER_COMPONENT(InGameHud)
