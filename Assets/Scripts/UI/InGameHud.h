#pragma once
// The four-line heads-up display: wave ("W:"), multiplier ("X:"), the twelve-digit score and
// lives ("L:"). Driven entirely by events; it never polls. Hidden while paused and redrawn in
// full on unpause.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIGraphic.h"
#include "UI/UiGameLink.h"

class InGameHud : public eng::Component {
public:
    static constexpr int kScoreDigits = 12;

    eng::Ref<eng::UIText> m_sWaveNumber;
    eng::Ref<eng::UIText> m_sMultiplier;
    eng::Ref<eng::UIText> m_sScore;
    eng::Ref<eng::UIText> m_sLives;
    /// Found on the same object when the HUD is created.
    eng::Ref<eng::CanvasGroup> m_gcCanvasGroup;
    /// The wave line is written in both games; game A's layout shows it only when this is set.
    bool m_bShowWaveInQuellan = false;

    void OnCreate() override;
    void OnStart() override { OnHideHud(); }
    void OnDisable() override { RemoveListeners(); }

    /// Adds the six HUD listeners (again: every game end clears all listeners).
    void SetDefaults();
    /// All four lines empty, alpha 0.
    void OnHideHud();
    /// Takes the current player, writes all four lines, alpha 1.
    void OnResetHud();
    void HideWaveNumber();
    void OnWaveNumberUpdated();
    void OnScoreUpdated();
    void OnLivesUpdated();
    void OnMultiplierUpdated();

    static void Describe(eng::Fields<InGameHud>& f);

private:
    void AddListeners();
    void RemoveListeners();
    /// The player's numbers now, when a player was taken at the last reset.
    bool ReadPlayer(SHudPlayerValues& out) const;

    bool m_bHasPlayer = false;
    bool m_bListening = false;
};
