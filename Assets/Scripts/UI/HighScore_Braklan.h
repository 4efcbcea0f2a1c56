#pragma once
// A game's high-score screen (this class is game B's; HighScore_Quelkus is game A's): the
// initials-entry panel with three initial fields and previous / next / select buttons for
// touch, and the table panel of ten rows. The screen only shows panels and fills rows; the
// high-score states drive the entry and decide when.
//
// Row k shows table entry k (entry 0 the lowest score, entry 9 the best); the template puts
// row 9 at the top.
#include <array>
#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIGraphic.h"
#include "Global/Core/Delegate.h"
#include "Global/Core/GameGlobals.h"

class HighScore_Braklan : public eng::Component {
public:
    static constexpr size_t kRows = GameGlobals::s_iHighScoreTableSize;
    static constexpr int kScoreDigits = 10;
    /// Watching a stored run, as the watcher sets it up when the program starts: start
    /// watching row iRow (false with the message for the table), and the message the last
    /// watching left ("" when none; read once).
    inline static bool (*s_pStartWatching)(bool bBrakkus, int iRow, std::string& sMessage) = nullptr;
    inline static std::string (*s_pTakeWatchMessage)() = nullptr;

    eng::Ref<eng::GameObject> m_goEventSystem;
    eng::Ref<eng::CanvasGroup> m_gcEntryCanvas;
    eng::Ref<eng::UIText> m_gcInitial1, m_gcInitial2, m_gcInitial3;
    eng::Ref<eng::CanvasGroup> m_gcTableCanvas;
    std::array<eng::Ref<eng::UIText>, kRows> m_aInitials{};
    std::array<eng::Ref<eng::UIText>, kRows> m_aScores{};
    eng::Ref<eng::Button> m_gcPrevInitialButton, m_gcNextInitialButton, m_gcSelectInitialButton;
    /// The marker under the initial being edited (optional); follows GetTextEntry.
    eng::Ref<eng::GameObject> m_goEditMarker;
    /// The entry panel's score line (optional): the score being entered.
    eng::Ref<eng::UIText> m_gcEntryScore;
    /// The table's WATCH button (optional): shown while the marked row has a stored replay.
    eng::Ref<eng::Button> m_gcWatchButton;
    /// The marker beside the row WATCH plays (optional).
    eng::Ref<eng::UIText> m_gcWatchMarker;
    /// The table's short message line (optional): why a replay was not played.
    eng::Ref<eng::UIText> m_gcWatchMessage;

    /// First activation: both panels start hidden.
    void OnStart() override;
    void OnFrame() override;

    void OnHideInstant();
    /// Initials entry when this go of the game made an entry, otherwise the table at once.
    virtual void OnShowInstant();
    /// The table; with bCheckScore the rows equal to the finished game's score flash and the
    /// others stop flashing, without it the flashing is left as it was.
    virtual void OnShowTable(bool bCheckScore);
    /// Every initial field back to "_".
    void ResetInitialsEntry();
    /// Initial field 1, 2 or 3 for i = 0, 1, 2; null otherwise. The field asked for becomes
    /// the one marked as being edited.
    eng::UIText* GetTextEntry(uint32_t i);
    /// The first character of each initial field, upper-cased, in order.
    std::string GetFinalString() const;

    /// Connect an operation to the press of an on-screen entry button; a new connection
    /// replaces the old one, and one whose receiver is gone is skipped.
    void SetPrevInitialButtonListner(const Callback& fn) { m_PrevListener = fn; }
    void SetNextInitialButtonListner(const Callback& fn) { m_NextListener = fn; }
    void SetSelectInitialButtonListner(const Callback& fn) { m_SelectListener = fn; }
    template <class R, class T>
    void SetPrevInitialButtonListner(R* receiver, void (T::*operation)()) {
        m_PrevListener = Callback(receiver, operation);
    }
    template <class R, class T>
    void SetNextInitialButtonListner(R* receiver, void (T::*operation)()) {
        m_NextListener = Callback(receiver, operation);
    }
    template <class R, class T>
    void SetSelectInitialButtonListner(R* receiver, void (T::*operation)()) {
        m_SelectListener = Callback(receiver, operation);
    }
    void ClearInitialButtonListners();

    // What the template's entry buttons call. Only pointer and touch presses count: keyboard
    // and gamepad reach the entry through the high-score state's own actions, and a submit
    // that also clicked a hovered button would count twice.
    void OnPrevInitialButtonPressed() { FireFromPointer(m_PrevListener); }
    void OnNextInitialButtonPressed() { FireFromPointer(m_NextListener); }
    void OnSelectInitialButtonPressed() { FireFromPointer(m_SelectListener); }
    /// The table's on-screen back button: asks for the table to be dismissed.
    void OnBackButtonPressed();
    /// Cancel on this screen (its event system's onCancel): dismisses the table, silently
    /// (the state that closes it clicks).
    void OnCancelPressed();

    /// The WATCH button's click (pointer and touch).
    void OnWatchButtonPressed();
    /// WATCH on the table: plays the marked row's replay, or says why not.
    void Watch();
    /// The row WATCH plays (the entry just made when it has a replay, else the best that has
    /// one), or -1 when no row has a replay.
    int WatchRow() const { return m_iWatchRow; }
    /// The message line's text ("" when none shows).
    std::string WatchMessage() const;

    /// Row k's flashing (score text first, then initials).
    void SetRowFlashing(size_t k, bool bFlash);
    bool IsRowFlashing(size_t k) const;
    /// Index of the initial field being edited (0..2), or -1.
    int EditingEntry() const { return m_iEditingEntry; }
    bool IsShowingEntry() const;
    bool IsShowingTable() const;

    static void Describe(eng::Fields<HighScore_Braklan>& f);

protected:
    // The game this screen belongs to.
    virtual const GameGlobals::HighScoreTable& Table() const { return GameGlobals::s_aBrakkusHighScores; }
    virtual uint64_t CurrentScore() const { return GameGlobals::s_iBrakkusCurrentScore; }
    virtual bool EntryThisGo() const { return GameGlobals::s_bBrakkusHighScoreEntryThisGo; }
    virtual bool IsBrakkus() const { return true; }

    void ShowEntryPanel();
    void FillTable(bool bCheckScore);

private:
    static void FireFromPointer(const Callback& fn);
    static void SetPanel(eng::CanvasGroup* group, bool bShown);
    void PlaceEditMarker();
    /// Picks the row WATCH plays and shows the button and marker for it.
    void ChooseWatchRow();
    /// The next row up (iStep 1) or down (-1) from the marked one that has a replay.
    void StepWatchRow(int iStep);
    void PlaceWatchMarker();
    void ShowWatchMessage(const std::string& sMessage);
    /// R on the keyboard, RB on a pad: WATCH without the pointer (Return and A leave the table).
    bool WatchKeyPressed();

    Callback m_PrevListener, m_NextListener, m_SelectListener;
    int m_iEditingEntry = -1;
    float m_fBlinkClock = 0.0f;
    int m_iWatchRow = -1;
    bool m_bWatchKeyHeld = true;  // a key held as the table appears does not count
};
