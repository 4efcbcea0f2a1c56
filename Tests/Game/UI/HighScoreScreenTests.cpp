// Both high-score screens: the table with the finished game's rows flashing, and initials entry.
#include "Engine/UI/Selectable.h"
#include "ScreenTestFixture.h"
#include "UI/HighScoreRowFlash.h"
#include "UI/HighScore_Braklan.h"
#include "UI/HighScore_Quelkus.h"

namespace screentest {
namespace {

class HighScoreScreenTest : public UiScreenTest {
protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        screen = SpawnScreen<HighScore_Quelkus>("UI_HighScore_Quellan");
        ASSERT_NE(screen, nullptr);
        Frame();
        GameGlobals::s_aQuellanHighScores = GameGlobals::DefaultHighScoreTable();
    }
    std::vector<size_t> FlashingRows() const {
        std::vector<size_t> rows;
        for (size_t k = 0; k < HighScore_Braklan::kRows; ++k)
            if (screen->IsRowFlashing(k)) rows.push_back(k);
        return rows;
    }
    HighScore_Quelkus* screen = nullptr;
};

TEST_F(HighScoreScreenTest, StartsHiddenAndTheTableShowsEveryRowTenDigitsWide) {
    EXPECT_EQ(Draw().CountTexts(), 0);
    GameGlobals::s_aQuellanHighScores[9] = {9999999999ull, "ACE"};
    screen->OnShowTable(false);
    EXPECT_TRUE(screen->IsShowingTable());
    EXPECT_FALSE(screen->IsShowingEntry());
    for (size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(screen->m_aScores[k]->Text(), "0000" + std::to_string((k + 1) * 100000)) << k;
        EXPECT_EQ(screen->m_aInitials[k]->Text(), GameGlobals::s_aDefaultInitials[k]);
    }
    EXPECT_EQ(screen->m_aScores[9]->Text(), "9999999999");
    EXPECT_TRUE(Shows("0000100000"));
    EXPECT_TRUE(Shows("9999999999"));
    EXPECT_TRUE(Shows("HIGH  SCORES"));
    // Best at the top: row 9 is drawn above row 0.
    ASSERT_NE(Draw().FindText("9999999999"), nullptr);
    const float best = Draw().FindText("9999999999")->rect.y;
    const float lowest = Draw().FindText("0000100000")->rect.y;
    EXPECT_LT(best, lowest);
}

TEST_F(HighScoreScreenTest, RowsEqualToTheFinishedScoreFlashAndKeepFlashingInTheMenuView) {
    struct Case {
        uint64_t score;
        std::vector<size_t> flashing;
    } cases[] = {
        {300000, {2}},
        {123, {}},
        {1000000, {9}},
    };
    for (const Case& c : cases) {
        GameGlobals::s_iQuellanCurrentScore = c.score;
        screen->OnShowTable(true);
        EXPECT_EQ(FlashingRows(), c.flashing) << c.score;
    }
    // Several entries with the finished score all flash.
    GameGlobals::s_aQuellanHighScores[3]._iScore = 300000;
    GameGlobals::s_aQuellanHighScores[2]._iScore = 300000;
    GameGlobals::s_iQuellanCurrentScore = 300000;
    screen->OnShowTable(true);
    EXPECT_EQ(FlashingRows(), (std::vector<size_t>{2, 3}));
    // The main menu's view leaves the flashing as it was.
    GameGlobals::s_iQuellanCurrentScore = 0;
    screen->OnHideInstant();
    screen->OnShowTable(false);
    EXPECT_EQ(FlashingRows(), (std::vector<size_t>{2, 3}));
}

TEST_F(HighScoreScreenTest, TheFlashingRowAlternatesColourOnTheUiClock) {
    GameGlobals::s_iQuellanCurrentScore = 500000;
    screen->OnShowTable(true);
    auto* flash = screen->m_aScores[4]->GetComponent<HighScoreRowFlash>();
    ASSERT_NE(flash, nullptr);
    const eng::Color plain = screen->m_aScores[5]->color;
    TimerManager::PauseGame();  // a finished game may leave the game clock stopped
    std::vector<bool> seen;
    for (int i = 0; i < 40; ++i) {
        Frame();
        seen.push_back(flash->IsShowingFlashColour());
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), true), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
    EXPECT_EQ(screen->m_aScores[5]->color, plain) << "other rows keep their colour";
    screen->SetRowFlashing(4, false);
    EXPECT_EQ(screen->m_aScores[4]->color, screen->m_aScores[3]->color);
}

TEST_F(HighScoreScreenTest, ShowInstantGoesToEntryOnlyWhenThisGoMadeAnEntry) {
    GameGlobals::s_bQUellanHighScoreEntryThisGo = false;
    GameGlobals::s_bBrakkusHighScoreEntryThisGo = true;  // the other game's flag does not count
    screen->OnShowInstant();
    EXPECT_TRUE(screen->IsShowingTable());
    EXPECT_FALSE(screen->IsShowingEntry());

    GameGlobals::s_bQUellanHighScoreEntryThisGo = true;
    GameGlobals::s_iQuellanCurrentScore = 777000;
    screen->OnShowInstant();
    EXPECT_TRUE(screen->IsShowingEntry());
    EXPECT_FALSE(screen->IsShowingTable());
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(screen->GetTextEntry(i)->Text(), "_");
    EXPECT_TRUE(Shows("NEW  HIGH  SCORE!"));
    EXPECT_TRUE(Shows("0000777000"));
    EXPECT_TRUE(Shows("ENTER YOUR INITIALS"));
}

TEST_F(HighScoreScreenTest, InitialFieldsAndTheFinalString) {
    GameGlobals::s_bQUellanHighScoreEntryThisGo = true;
    screen->OnShowInstant();
    EXPECT_EQ(screen->GetTextEntry(3), nullptr);
    EXPECT_EQ(screen->GetTextEntry(~0u), nullptr);
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        const char* expected;
    } cases[] = {
        {"A", "B", "C", "ABC"},
        {"q", "!", "z", "Q!Z"},
        {"_", "_", "_", "___"},
        {"hello", "W", "x", "HWX"},
    };
    for (const Case& c : cases) {
        screen->GetTextEntry(0)->SetText(c.a);
        screen->GetTextEntry(1)->SetText(c.b);
        screen->GetTextEntry(2)->SetText(c.c);
        EXPECT_EQ(screen->GetFinalString(), c.expected);
    }
    screen->ResetInitialsEntry();
    EXPECT_EQ(screen->GetFinalString(), "___");
}

TEST_F(HighScoreScreenTest, TheFieldBeingEditedIsMarked) {
    GameGlobals::s_bQUellanHighScoreEntryThisGo = true;
    screen->OnShowInstant();
    EXPECT_EQ(screen->EditingEntry(), -1);
    ASSERT_TRUE(screen->m_goEditMarker);
    auto* marker = screen->m_goEditMarker->GetComponent<eng::UIRect>();
    // The marker goes under whichever box is being edited, in any order.
    for (uint32_t i : {2u, 0u, 1u}) {
        eng::UIText* field = screen->GetTextEntry(i);
        EXPECT_EQ(screen->EditingEntry(), static_cast<int>(i));
        auto* box = field->gameObject()->transform().Parent()->GetComponent<eng::UIRect>();
        EXPECT_FLOAT_EQ(marker->ScreenRect().Center().x, box->ScreenRect().Center().x) << "box " << i;
    }
    eng::UIText* second = screen->GetTextEntry(1);
    bool accent = false, plain = false;
    for (int i = 0; i < 40; ++i) {
        Frame();
        (second->color == eng::Color::White() ? plain : accent) = true;
    }
    EXPECT_TRUE(accent && plain) << "the edited letter blinks";
}

class Probe : public eng::Component {
public:
    int prev = 0, next = 0, select = 0;
    void Prev() { ++prev; }
    void Next() { ++next; }
    void Select() { ++select; }
};

TEST_F(HighScoreScreenTest, OnScreenButtonsCallTheConnectedOperationsOnTouchOnly) {
    GameGlobals::s_bQUellanHighScoreEntryThisGo = true;
    screen->OnShowInstant();
    Frame();
    eng::GameObject* holder = world.CreateObject("State");
    auto* probe = holder->AddComponent<Probe>();
    screen->SetPrevInitialButtonListner(probe, &Probe::Prev);
    screen->SetNextInitialButtonListner(probe, &Probe::Next);
    screen->SetSelectInitialButtonListner(probe, &Probe::Select);

    Tap(screen->m_gcNextInitialButton->gameObject());
    Tap(screen->m_gcNextInitialButton->gameObject());
    Tap(screen->m_gcPrevInitialButton->gameObject());
    Tap(screen->m_gcSelectInitialButton->gameObject());
    EXPECT_EQ(probe->next, 2);
    EXPECT_EQ(probe->prev, 1);
    EXPECT_EQ(probe->select, 1);

    // A keyboard or gamepad submit on a hovered button is the state's business, not a press.
    ui.SetSelected(screen->m_gcSelectInitialButton.Get());
    Submit();
    EXPECT_EQ(probe->select, 1);

    // A new connection replaces the old; one whose receiver is gone is skipped.
    eng::GameObject* other = world.CreateObject("NextState");
    auto* probe2 = other->AddComponent<Probe>();
    screen->SetSelectInitialButtonListner(probe2, &Probe::Select);
    Tap(screen->m_gcSelectInitialButton->gameObject());
    EXPECT_EQ(probe->select, 1);
    EXPECT_EQ(probe2->select, 1);
    world.DestroyImmediate(other);
    Tap(screen->m_gcSelectInitialButton->gameObject());  // nothing to call, nothing breaks
}

TEST_F(UiScreenTest, GameBScreenReadsGameBsTableAndScore) {
    auto* screen = SpawnScreen<HighScore_Braklan>("UI_HighScore_Brakkus");
    ASSERT_NE(screen, nullptr);
    Frame();
    GameGlobals::s_aBrakkusHighScores = GameGlobals::DefaultHighScoreTable();
    GameGlobals::s_aBrakkusHighScores[0] = {42, "BOB"};
    GameGlobals::s_aQuellanHighScores = GameGlobals::DefaultHighScoreTable();
    GameGlobals::s_iBrakkusCurrentScore = 42;
    GameGlobals::s_iQuellanCurrentScore = 200000;
    screen->OnShowTable(true);
    EXPECT_EQ(screen->m_aInitials[0]->Text(), "BOB");
    EXPECT_EQ(screen->m_aScores[0]->Text(), "0000000042");
    EXPECT_TRUE(screen->IsRowFlashing(0));
    EXPECT_FALSE(screen->IsRowFlashing(1));

    bool dismiss = false;
    UiGameLink::Get().setDismissHighScores = [&](bool b) { dismiss = b; };
    Tap(Child(screen->gameObject(), "Screen/Table/Back"));
    EXPECT_TRUE(dismiss) << "the on-screen back button asks for the table to go";
}

}  // namespace
}  // namespace screentest
