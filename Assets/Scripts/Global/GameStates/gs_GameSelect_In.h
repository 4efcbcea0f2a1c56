#pragma once
// Waits for "QUELLAN_SELECTED" or "BRAKKUS_SELECTED" from the game-select screen.
#include "Global/GameStates/GameState.h"

class gs_GameSelect_In : public GameState {
public:
    void OnStart() override;
    void OnDisable() override { RemoveListeners(); }
    void OnDestroy() override { RemoveListeners(); }

    void OnQuellanSelected() { Select(true); }
    void OnBrakkusSelected() { Select(false); }

private:
    void Select(bool bQuellan);
    void RemoveListeners();
    bool m_bListening = false;
};
