#pragma once
// The heads-up display: wave ("W:"), multiplier ("X:"), the twelve-digit score, lives ("L:")
// and the gun in hand ("DOUBLE LASER"). Driven entirely by events; it never polls. Hidden while
// paused and redrawn in full on unpause. It also carries the power-up callout by the ship.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIGraphic.h"
#include "UI/PowerupCallout.h"
#include "UI/UiGameLink.h"

class InGameHud : public eng::Component {
public:
    static constexpr int kScoreDigits = 12;

    eng::Ref<eng::UIText> m_sWaveNumber;
    eng::Ref<eng::UIText> m_sMultiplier;
    eng::Ref<eng::UIText> m_sScore;
    eng::Ref<eng::UIText> m_sLives;
    eng::Ref<eng::UIText> m_sWeapon;       // optional
    eng::Ref<PowerupCallout> m_gcCallout;  // optional
    /// Found on the same object when the HUD is created.
    eng::Ref<eng::CanvasGroup> m_gcCanvasGroup;
    /// The wave line is written in both games; game A's layout shows it only when this is set.
    bool m_bShowWaveInQuellan = false;

    void OnCreate() override;
    void OnStart() override { OnHideHud(); }
    void OnDisable() override { RemoveListeners(); }

    /// Adds the HUD listeners (again: every game end clears all listeners).
    void SetDefaults();
    /// All lines empty, the callout gone, alpha 0.
    void OnHideHud();
    /// Takes the current player, writes all lines, alpha 1.
    void OnResetHud();
    void HideWaveNumber();
    void OnWaveNumberUpdated();
    void OnScoreUpdated();
    void OnLivesUpdated();
    void OnMultiplierUpdated();
    void OnWeaponUpdated();
    /// The words by the ship for a power-up just picked up.
    void ShowCallout(std::string_view sText);

    static void Describe(eng::Fields<InGameHud>& f);

private:
    void AddListeners();
    void RemoveListeners();
    /// The player's numbers now, when a player was taken at the last reset.
    bool ReadPlayer(SHudPlayerValues& out) const;

    bool m_bHasPlayer = false;
    bool m_bListening = false;
};
