#pragma once
// Game B's initials entry and table. When the score qualified, three initials are entered:
// Left / Right move between the three slots, Up / Down change the letter of the marked slot
// (arrows, WASD, the D-pad or the left stick, repeating while held), Confirm (or the
// on-screen OK) moves to the next slot and, on the last, saves exactly the three letters
// shown; the on-screen < > change the letter. The table then closes 4.5 s of game time later,
// or on Back, Confirm, Pause or the on-screen back button. gs_Quellan_HighScore_In is the
// same for game A.
//
// Input is read once per frame, as the input layer latches it, so a press counts once
// however many fixed steps the frame runs.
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
    static constexpr uint32_t s_iSlots = 3;
    static constexpr int s_iLastCharacter = static_cast<int>(Types::s_sHS_English.size()) - 1;

    std::unique_ptr<PlayerActions> m_PlayerActionsBindings;
    eng::Ref<GameInstance> m_GameInstanceInScene;
    eng::Ref<HighScore_Braklan> m_gcHighScoreUI;
    EHighScoreMenuState m_iState = EHighScoreMenuState::_IDLE_INACTIVE;
    float m_fEventTime = 0.0f;
    eng::Ref<eng::UIText> m_gcEntryInitial;
    uint32_t m_iEntry = 0;     // the slot being edited
    int m_iAlphabetIndex = 0;  // its letter, an index into s_sHS_English

    void OnStart() override;
    void OnFrame() override;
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
    /// Marks slot `i` for editing and shows its letter at once ("A" for a slot not yet
    /// reached).
    void EditSlot(uint32_t i);
    void RefreshInitial();
    void ClearUiActions();
};

// Game A's initials entry and table.
class gs_Quellan_HighScore_In : public gs_Brakkus_HighScore_In {
protected:
    HighScore_Braklan* Screen() const override;
    bool EntryThisGo() const override;
    void SaveScore(std::string_view sName) const override;
    EGameStates ExitState() const override { return EGameStates::_QUELLAN_HIGHSCORE_EXIT; }
    bool ClearsConfirmAfterSave() const override { return true; }
};
