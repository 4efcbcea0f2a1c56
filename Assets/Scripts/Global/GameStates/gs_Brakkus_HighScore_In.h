#pragma once
// Game B's initials entry and table. When the score qualified, three initials are chosen with
// the stick (read every fourth fixed step, one character per read) or the on-screen buttons and
// committed with Confirm or the select button; the score is saved and the table shown. The
// table closes 4.5 s of game time later, or on Back, Confirm, Pause or the on-screen back
// button. gs_Quellan_HighScore_In is the same for game A.
#include <cstdint>
#include <memory>
#include <string_view>

#include "Global/Core/Types.h"
#include "Global/GameStates/GameState.h"
#include "Player/PlayerActions.h"

namespace eng {
class UIText;
class InputAction;
}  // namespace eng
class HighScore_Braklan;

class gs_Brakkus_HighScore_In : public GameState {
public:
    static constexpr int s_iStickReadSteps = 4;
    static constexpr int s_iLastCharacter = static_cast<int>(Types::s_sHS_English.size()) - 1;

    std::unique_ptr<PlayerActions> m_PlayerActionsBindings;
    eng::Ref<GameInstance> m_GameInstanceInScene;
    eng::Ref<HighScore_Braklan> m_gcHighScoreUI;
    EHighScoreMenuState m_iState = EHighScoreMenuState::_IDLE_INACTIVE;
    float m_fEventTime = 0.0f;
    eng::Ref<eng::UIText> m_gcEntryInitial;
    uint32_t m_iEntry = 0;
    int m_iAlphabetIndex = 0;
    int m_iFrameCounter = 0;

    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    // The on-screen entry buttons.
    void PrevInitial();
    void NextInitial();
    void SelectInitial() { CommitInitial(); }

protected:
    virtual HighScore_Braklan* Screen() const;
    virtual bool EntryThisGo() const;
    virtual void SaveScore(std::string_view sName) const;
    virtual EGameStates ExitState() const { return EGameStates::_BRAKKUS_HIGHSCORE_EXIT; }
    /// Game A drops the Confirm that committed the last initial, so it cannot close the table.
    virtual bool ClearsConfirmAfterSave() const { return false; }

private:
    void InitialsStep();
    void TableStep();
    void CommitInitial();
    void RefreshInitial();
    /// A press is counted once, on the first fixed step of the frame that latched it.
    bool Pressed(const eng::InputAction* a);
    void ClearUiActions();
    uint64_t m_iPressFrameUsed = 0;
};
