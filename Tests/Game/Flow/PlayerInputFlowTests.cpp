// The screens as a keyboard, gamepad, mouse and touch player meets them: the real game driven
// through its devices at a player's speed (presses a frame or two apart, keys held across
// screen changes).
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/UI/InputHint.h"
#include "Engine/UI/RecordingUiPainter.h"
#include "Engine/UI/Selectable.h"
#include "FlowTestKit.h"
#include "Player/PlayerState.h"
#include "Player/TouchController.h"
#include "UI/GameOverScreen.h"
#include "UI/HighScore_Braklan.h"
#include "UI/InGamePauseScreen.h"
#include "UI/MainMenu.h"

namespace flowtest {
namespace {

using MenuState = MainMenu::EMainMenuState;

enum class Device { Keyboard, Gamepad };

/// One key or one pad button.
struct Control {
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    SDL_GameControllerButton pad = SDL_CONTROLLER_BUTTON_INVALID;
    std::string Name() const {
        return key != SDL_SCANCODE_UNKNOWN ? SDL_GetScancodeName(key) : SDL_GameControllerGetStringForButton(pad);
    }
};
Control Key(SDL_Scancode s) { return {s, SDL_CONTROLLER_BUTTON_INVALID}; }
Control Pad(SDL_GameControllerButton b) { return {SDL_SCANCODE_UNKNOWN, b}; }

/// The controls a player of each device uses for the same thing.
struct Controls {
    Control confirm, down, pause;
};
Controls ControlsOf(Device d) {
    if (d == Device::Gamepad)
        return {Pad(SDL_CONTROLLER_BUTTON_A), Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Pad(SDL_CONTROLLER_BUTTON_START)};
    return {Key(SDL_SCANCODE_RETURN), Key(SDL_SCANCODE_DOWN), Key(SDL_SCANCODE_ESCAPE)};
}
const char* NameOf(Device d) { return d == Device::Gamepad ? "Gamepad" : "Keyboard"; }
void PrintTo(Device d, std::ostream* os) { *os << NameOf(d); }
void PrintTo(const Control& c, std::ostream* os) { *os << c.Name(); }

// Its steps are public so that tables of cases can call them.
class PlayerFlowTest : public FlowTest {
public:
    using FlowTest::Game;
    using FlowTest::Logged;
    using FlowTest::RunFrames;
    using FlowTest::RunSeconds;
    using FlowTest::RunUntilState;
    using FlowTest::State;
    using FlowTest::TapKey;
    using FlowTest::TapKeys;

    void SetUp() override {
        FlowTest::SetUp();
        // A game B table low enough for a short game to enter it.
        for (int k = 0; k < 10; ++k) {
            m_prefs->SetInt("BRAKSCORE" + std::to_string(k), (k + 1) * 50);
            m_prefs->SetString("BRAKSCORENAME" + std::to_string(k), "AAA");
        }
    }

    void Down(const Control& c) { c.key != SDL_SCANCODE_UNKNOWN ? KeyDown(c.key) : PadDown(c.pad); }
    void Up(const Control& c) { c.key != SDL_SCANCODE_UNKNOWN ? KeyUp(c.key) : PadUp(c.pad); }
    void Tap(const Control& c, int holdFrames = 1, int gapFrames = 1) {
        Down(c);
        RunFrames(holdFrames);
        Up(c);
        RunFrames(gapFrames);
    }

    // ---- getting to a screen, the way a player does ----------------------------------------
    void ToGameSelect() {
        BootToGameSelect();
        RunFrames(2);
    }
    /// Game select opens on QUELLAN; BRAKKUS is to its right. The menu has faded in with PLAY
    /// selected when this returns.
    void ToMenu(bool bBrakkus) {
        ToGameSelect();
        if (bBrakkus) TapKey(SDL_SCANCODE_RIGHT);
        TapKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(RunUntilState(bBrakkus ? EGameStates::_BRAKKUS_MAINMENU_IN : EGameStates::_MAINMENU_IN, 2.0f));
        ASSERT_TRUE(RunUntil([&] { return Menu(bBrakkus)->GetMenuState() == MenuState::_IDLEIN_BUTTONS; }, 1.0f));
        RunFrames(2);
    }
    void ToBrakkusMenu() { ToMenu(true); }
    /// In a game of Brakkus once its first wave is live (pausing allowed).
    void ToBrakkusPlay() {
        ToBrakkusMenu();
        TapKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 3.0f));
        ASSERT_TRUE(RunUntil([] { return GameMode::CanPause(); }, 4.0f));
        RunFrames(2);
    }
    void ToPauseScreen() {
        ToBrakkusPlay();
        TapKey(SDL_SCANCODE_ESCAPE, 2, 3);
        ASSERT_TRUE(Pause()->IsShowing());
    }
    /// The table after a game whose score did not qualify.
    void ToTableAfterAGame() {
        ToBrakkusPlay();
        Messenger::Invoke(Types::s_sGF_BeginExitGame);
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 6.0f));
        ASSERT_TRUE(Scores()->IsShowingTable());
        RunFrames(3);
    }
    /// The initials entry after a game that beat the table.
    void ToInitialsEntry() {
        ToBrakkusMenu();
        GameGlobals::CheckBrakkusHighScore(4500);
        Machine()->ChangeState(EGameStates::_BRAKKUS_HIGHSCORE_ENTER, "", true);
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 0.5f));
        ASSERT_TRUE(Scores()->IsShowingEntry());
    }
    PlayerState* Player() const { return static_cast<PlayerState*>(Game()->GetPlayerState()); }
    /// The score beats the table; the next death is the last.
    void LastLifeWithAHighScore() {
        Player()->m_iLives = 1;
        Player()->m_iScore = 4500;
    }

    MainMenu* Menu(bool bBrakkus = true) const {
        return bBrakkus ? Game()->GetMainMenuBrakkus() : Game()->GetMainMenuQuellan();
    }
    HighScore_Braklan* Scores() const { return Game()->GetHighScoreBrakkus(); }
    InGamePauseScreen* Pause() const { return Game()->GetPauseScreen(); }
    std::string Selected() {
        const eng::Selectable* s = Sys().ui.Selected();
        return s ? s->gameObject()->name : "<none>";
    }
    /// The initials as shown, without touching which one is marked.
    std::string ShownInitials() const {
        std::string out;
        for (const auto& field : {Scores()->m_gcInitial1, Scores()->m_gcInitial2, Scores()->m_gcInitial3})
            out += field ? field->Text() : "?";
        return out;
    }
    std::string SavedBrakkusName(uint64_t iScore) const {
        for (int k = 0; k < 10; ++k)
            if (m_prefs->GetInt("BRAKSCORE" + std::to_string(k)) == static_cast<int>(iScore))
                return m_prefs->GetString("BRAKSCORENAME" + std::to_string(k));
        return "<not saved>";
    }
    eng::RecordingUiPainter& Draw() {
        m_painter.Clear();
        Sys().ui.Draw(m_painter);
        return m_painter;
    }
    eng::RecordingUiPainter m_painter;
};

// ---- one press, one screen -------------------------------------------------------------------

// A press acts on the screen that showed when it was made, and on no later one, however long
// it is held and however quickly the next screen comes.
struct OnePressCase {
    const char* name;
    void (*reach)(PlayerFlowTest&, const Controls&);  // up to the screen, the press not yet made
    int holdFrames;
    void (*check)(PlayerFlowTest&);
};
void PrintTo(const OnePressCase& c, std::ostream* os) { *os << c.name; }

class OnePressTest : public PlayerFlowTest, public ::testing::WithParamInterface<std::tuple<OnePressCase, Device>> {};

const OnePressCase kOnePressCases[] = {
    {"HighScoresOpensTheTableAndItStays",
     [](PlayerFlowTest& t, const Controls& c) {
         t.ToBrakkusMenu();
         t.Tap(c.down);  // PLAY -> HIGH SCORES
     },
     3,
     [](PlayerFlowTest& t) {
         t.RunFrames(60);
         EXPECT_TRUE(t.Scores()->IsShowingTable());
         EXPECT_EQ(t.State(), EGameStates::_BRAKKUS_MAINMENU_IN);
     }},
    {"TheTableAfterAGameLeadsToTheMenuAndNoFurther", [](PlayerFlowTest& t, const Controls&) { t.ToTableAfterAGame(); },
     40,  // held while the menu comes and fades in
     [](PlayerFlowTest& t) {
         t.RunSeconds(2.0f);
         EXPECT_EQ(t.State(), EGameStates::_BRAKKUS_MAINMENU_IN);
         EXPECT_EQ(t.Logged().Count("GameState: Brakkus_MainMenu_Exit"), 1) << "only the game played before";
     }},
    {"QuitOnThePauseScreenShowsTheWholeGameOverScreen",
     [](PlayerFlowTest& t, const Controls& c) {
         t.ToPauseScreen();
         t.LastLifeWithAHighScore();
         t.Tap(c.down);  // RESUME -> QUIT GAME
     },
     12,
     [](PlayerFlowTest& t) {
         // The press was held 0.2 s of the game-over screen's 4.5.
         ASSERT_TRUE(t.RunUntilState(EGameStates::_BRAKKUS_GAME_EXIT, 0.5f));
         t.RunSeconds(4.0f);
         EXPECT_EQ(t.State(), EGameStates::_BRAKKUS_GAME_EXIT) << "the game-over screen stays its 4.5 s";
         ASSERT_TRUE(t.RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 1.5f));
         t.RunFrames(30);
         EXPECT_EQ(t.ShownInitials(), "A__") << "no initial confirmed";
         EXPECT_EQ(t.Scores()->EditingEntry(), 0);
     }},
};

TEST_P(OnePressTest, APressActsOnlyOnTheScreenItWasMadeOn) {
    const auto& [c, device] = GetParam();
    const Controls controls = ControlsOf(device);
    c.reach(*this, controls);
    if (HasFatalFailure()) return;
    Tap(controls.confirm, c.holdFrames, 0);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Screens, OnePressTest,
                         ::testing::Combine(::testing::ValuesIn(kOnePressCases),
                                            ::testing::Values(Device::Keyboard, Device::Gamepad)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param));
                         });

// Fire, move and confirm held when the ship dies belong to play: the game-over screen shows
// its whole time and the initials entry sees nothing until they are pressed again.
class HeldAtDeathTest : public PlayerFlowTest, public ::testing::WithParamInterface<Device> {};

TEST_P(HeldAtDeathTest, ControlsHeldWhenTheShipDiesStayWithPlay) {
    ToBrakkusPlay();
    LastLifeWithAHighScore();
    const std::vector<Control> held =
        GetParam() == Device::Keyboard
            ? std::vector<Control>{Key(SDL_SCANCODE_RIGHT), Key(SDL_SCANCODE_UP),    Key(SDL_SCANCODE_D),
                                   Key(SDL_SCANCODE_W),     Key(SDL_SCANCODE_SPACE), Key(SDL_SCANCODE_RETURN)}
            : std::vector<Control>{Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), Pad(SDL_CONTROLLER_BUTTON_A),
                                   Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)};
    for (const Control& c : held) Down(c);
    if (GetParam() == Device::Gamepad) {
        PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);  // firing
        PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);   // and moving
    }
    RunFrames(10);
    GameMode::OnPlayerHasDied();
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_EXIT, 2.0f));
    RunSeconds(4.3f);
    EXPECT_EQ(State(), EGameStates::_BRAKKUS_GAME_EXIT) << "the game-over screen stays its 4.5 s";
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 1.5f));
    RunFrames(60);
    EXPECT_EQ(ShownInitials(), "A__");
    EXPECT_EQ(Scores()->EditingEntry(), 0);

    for (const Control& c : held) Up(c);
    PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
    PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    RunFrames(5);
    EXPECT_EQ(ShownInitials(), "A__") << "letting go is not a press";
    Tap(GetParam() == Device::Keyboard ? Key(SDL_SCANCODE_UP) : Pad(SDL_CONTROLLER_BUTTON_DPAD_UP));
    EXPECT_EQ(ShownInitials(), "B__") << "a new press is heard";
}

INSTANTIATE_TEST_SUITE_P(Devices, HeldAtDeathTest, ::testing::Values(Device::Keyboard, Device::Gamepad),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// ---- back means back -------------------------------------------------------------------------

struct BackCase {
    const char* name;
    void (*reach)(PlayerFlowTest&);
    void (*check)(PlayerFlowTest&);
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackTest : public PlayerFlowTest, public ::testing::WithParamInterface<std::tuple<BackCase, Control>> {};

const BackCase kBackCases[] = {
    {"HighScoreTableToTheMenu",
     [](PlayerFlowTest& t) {
         t.ToBrakkusMenu();
         t.TapKeys({SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
         ASSERT_TRUE(t.Scores()->IsShowingTable());
     },
     [](PlayerFlowTest& t) {
         t.RunFrames(20);
         EXPECT_FALSE(t.Scores()->IsShowingTable());
         EXPECT_EQ(t.State(), EGameStates::_BRAKKUS_MAINMENU_IN);
     }},
    {"MainMenuToGameSelect", [](PlayerFlowTest& t) { t.ToBrakkusMenu(); },
     [](PlayerFlowTest& t) { EXPECT_TRUE(t.RunUntilState(EGameStates::_GAME_SELECT_IN, 1.5f)); }},
    {"PauseScreenResumes", [](PlayerFlowTest& t) { t.ToPauseScreen(); },
     [](PlayerFlowTest& t) {
         t.RunFrames(30);
         EXPECT_FALSE(t.Pause()->IsShowing());
         EXPECT_FALSE(TimerManager::IsPaused()) << "and letting go does not pause again";
     }},
    {"SettingsToTheMenu",
     [](PlayerFlowTest& t) {
         t.ToBrakkusMenu();
         t.TapKeys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
         t.RunFrames(2);
         ASSERT_EQ(t.Menu()->GetMenuState(), MenuState::_IDLEIN_SETTINGS);
     },
     [](PlayerFlowTest& t) {
         t.RunSeconds(1.5f);
         EXPECT_EQ(t.Menu()->GetMenuState(), MenuState::_IDLEIN_BUTTONS);
         EXPECT_EQ(t.State(), EGameStates::_BRAKKUS_MAINMENU_IN) << "one step back, not two";
     }},
    {"CreditsToTheMenu",
     [](PlayerFlowTest& t) {
         t.ToMenu(false);
         t.TapKeys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
         t.RunFrames(2);
         ASSERT_EQ(t.Menu(false)->GetMenuState(), MenuState::_IDLEIN_CREDITS);
     },
     [](PlayerFlowTest& t) {
         t.RunSeconds(1.5f);
         EXPECT_EQ(t.Menu(false)->GetMenuState(), MenuState::_IDLEIN_BUTTONS);
         EXPECT_EQ(t.State(), EGameStates::_MAINMENU_IN) << "one step back, not two";
     }},
    {"TableAfterAGameToTheMenu", [](PlayerFlowTest& t) { t.ToTableAfterAGame(); },
     [](PlayerFlowTest& t) { EXPECT_TRUE(t.RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 1.0f)); }},
};

TEST_P(BackTest, BackGoesBackWhereverAHintOffersIt) {
    const auto& [c, control] = GetParam();
    c.reach(*this);
    if (HasFatalFailure()) return;
    Tap(control, 2, 0);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackTest,
    ::testing::Combine(::testing::ValuesIn(kBackCases),
                       ::testing::Values(Key(SDL_SCANCODE_ESCAPE), Key(SDL_SCANCODE_BACKSPACE),
                                         Pad(SDL_CONTROLLER_BUTTON_B), Pad(SDL_CONTROLLER_BUTTON_BACK))),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).Name(); });

// Every hint on screen names the controls of the device the player last used.
TEST_F(PlayerFlowTest, HintsNameTheControlsOfTheDeviceInUse) {
    auto checkHints = [&](const char* screen) {
        for (Device d : {Device::Gamepad, Device::Keyboard}) {
            // A press that does nothing on these screens says which device is in the hand.
            if (d == Device::Gamepad) Tap(Pad(SDL_CONTROLLER_BUTTON_X));
            else TapKey(SDL_SCANCODE_F2);
            int shown = 0;
            for (size_t i = 0; i < world->SceneCount(); ++i)
                for (const auto& o : world->SceneAt(i)->Objects()) {
                    const auto* hint = o->GetComponent<eng::InputHint>();
                    const auto* text = o->GetComponent<eng::UIText>();
                    if (!hint || !text || !o->ActiveInHierarchy()) continue;
                    ++shown;
                    EXPECT_FALSE(hint->keyboard.empty() || hint->gamepad.empty()) << screen << ": " << o->Path();
                    // "{Confirm}" and the like name the player's bound control.
                    const bool pad = d == Device::Gamepad;
                    EXPECT_EQ(text->Text(),
                              eng::InputHint::WithNames(pad ? hint->gamepad : hint->keyboard,
                                                        pad ? eng::PlayerDevice::Gamepad : eng::PlayerDevice::Keyboard))
                        << screen << ": " << o->Path();
                    EXPECT_EQ(text->Text().find('{'), std::string::npos) << screen << ": " << o->Path();
                }
            EXPECT_GT(shown, 0) << screen;
        }
    };
    ToGameSelect();
    checkHints("game select");
    TapKeys({SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN});
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
    RunFrames(30);
    checkHints("main menu");
    TapKeys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    checkHints("settings");
    TapKeys({SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_RETURN});
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 3.0f));
    ASSERT_TRUE(RunUntil([] { return GameMode::CanPause(); }, 4.0f));
    TapKey(SDL_SCANCODE_ESCAPE, 2, 3);
    checkHints("pause");
    LastLifeWithAHighScore();
    TapKeys({SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_EXIT, 0.5f));
    checkHints("game over");
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 6.0f));
    checkHints("initials");
    TapKeys({SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN});
    ASSERT_TRUE(Scores()->IsShowingTable());
    checkHints("table");
}

// ---- the mouse and the look of a selection ---------------------------------------------------

// A mouse resting over the menu while the player uses the keys takes nothing; moving it does.
TEST_F(PlayerFlowTest, TheMouseTakesTheSelectionOnlyWhenItMoves) {
    ToGameSelect();
    const eng::Vec2 overHighScores{192, 108};  // between the game cards here, on HIGH SCORES there
    MouseMove(overHighScores);
    RunFrames(2);
    EXPECT_EQ(Selected(), "Quellan");
    TapKeys({SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN});
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
    RunFrames(30);
    EXPECT_EQ(Selected(), "Play");
    TapKeys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN});
    RunFrames(10);
    EXPECT_EQ(Selected(), "SettingsButton");
    MouseMove({overHighScores.x + 1, overHighScores.y});
    RunFrames(1);
    EXPECT_EQ(Selected(), "HighScores");
}

// On game select only the selected element looks selected: its selected colour and the
// outline, while QUIT is drawn without a fill until it is chosen.
TEST_F(PlayerFlowTest, OnlyTheSelectedElementLooksSelected) {
    ToGameSelect();
    eng::GameObject* screen = world->Find("UI_GameSelect");
    ASSERT_NE(screen, nullptr);
    std::vector<eng::Button*> buttons;
    for (const char* name : {"Quellan", "Brakkus", "Quit"})
        buttons.push_back(screen->transform().Find(std::string("Screen/") + name)->GetComponent<eng::Button>());
    auto fillsAt = [&](const eng::Button* b) {
        std::vector<eng::Color> colours;
        const eng::Rect r = b->GetComponent<eng::UIRect>()->ScreenRect();
        for (const auto& cmd : Draw().Commands())
            if (cmd.op == eng::RecordingUiPainter::Op::Fill && cmd.color.a > 0 && cmd.rect.x == r.x &&
                cmd.rect.y == r.y && cmd.rect.w == r.w && cmd.rect.h == r.h)
                colours.push_back(cmd.color);
        return colours;
    };
    const struct {
        SDL_Scancode key;
        const char* selected;
    } steps[] = {{SDL_SCANCODE_UNKNOWN, "Quellan"}, {SDL_SCANCODE_RIGHT, "Brakkus"}, {SDL_SCANCODE_DOWN, "Quit"}};
    for (const auto& step : steps) {
        if (step.key != SDL_SCANCODE_UNKNOWN) TapKey(step.key);
        ASSERT_EQ(Selected(), step.selected);
        for (const eng::Button* b : buttons) {
            const bool bSelected = b->gameObject()->name == step.selected;
            const std::vector<eng::Color> fills = fillsAt(b);
            const bool bSelectedLook =
                std::any_of(fills.begin(), fills.end(), [&](const eng::Color& c) { return c == b->selectedColor; });
            EXPECT_EQ(bSelectedLook, bSelected) << b->gameObject()->name << " with " << step.selected << " selected";
            if (b->gameObject()->name == "Quit" && !bSelected) {
                EXPECT_TRUE(fills.empty()) << "QUIT is not filled";
            }
        }
    }
}

// ---- initials --------------------------------------------------------------------------------

// Left / Right choose the slot and Up / Down the letter, on the arrows, WASD, the D-pad and
// the left stick; Confirm moves on and, on the last slot, saves exactly the letters shown.
enum class Directions { Arrows, Wasd, DPad, LeftStick };

struct InitialsCase {
    const char* name;
    std::vector<std::pair<char, int>> presses;  // U D L R for directions, C for confirm; frames held
    const char* saved;
    Directions directions;  // confirm is Return with the keys, A with the pad
};
void PrintTo(const InitialsCase& c, std::ostream* os) { *os << c.name; }

class InitialsTest : public PlayerFlowTest, public ::testing::WithParamInterface<InitialsCase> {
protected:
    void Press(char what, int holdFrames, Directions d) {
        if (d == Directions::LeftStick && what != 'C') {
            const bool bX = what == 'L' || what == 'R';
            const float v = what == 'R' || what == 'D' ? 1.0f : -1.0f;  // SDL's y points down
            const SDL_GameControllerAxis axis = bX ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
            PadAxis(axis, v);
            RunFrames(holdFrames);
            PadAxis(axis, 0.0f);
            RunFrames(1);
            return;
        }
        Control control;
        const bool bWasd = d == Directions::Wasd;
        if (d == Directions::DPad || d == Directions::LeftStick) {
            switch (what) {
                case 'U': control = Pad(SDL_CONTROLLER_BUTTON_DPAD_UP); break;
                case 'D': control = Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN); break;
                case 'L': control = Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT); break;
                case 'R': control = Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); break;
                default: control = Pad(SDL_CONTROLLER_BUTTON_A); break;
            }
        } else {
            switch (what) {
                case 'U': control = Key(bWasd ? SDL_SCANCODE_W : SDL_SCANCODE_UP); break;
                case 'D': control = Key(bWasd ? SDL_SCANCODE_S : SDL_SCANCODE_DOWN); break;
                case 'L': control = Key(bWasd ? SDL_SCANCODE_A : SDL_SCANCODE_LEFT); break;
                case 'R': control = Key(bWasd ? SDL_SCANCODE_D : SDL_SCANCODE_RIGHT); break;
                default: control = Key(SDL_SCANCODE_RETURN); break;
            }
        }
        Tap(control, holdFrames, 1);
    }
};

TEST_P(InitialsTest, TheSavedInitialsAreTheOnesShown) {
    const InitialsCase& c = GetParam();
    ToInitialsEntry();
    std::string shownBeforeTheLastCommit;
    for (const auto& [what, hold] : c.presses) {
        if (Scores()->IsShowingEntry()) shownBeforeTheLastCommit = ShownInitials();
        Press(what, hold, c.directions);
        if (!Scores()->IsShowingEntry()) continue;
        // The marker sits under the slot being edited.
        const int slot = Scores()->EditingEntry();
        ASSERT_GE(slot, 0);
        const eng::UIText* fields[] = {Scores()->m_gcInitial1.Get(), Scores()->m_gcInitial2.Get(),
                                       Scores()->m_gcInitial3.Get()};
        const eng::Rect marker = Scores()->m_goEditMarker->GetComponent<eng::UIRect>()->ScreenRect();
        const eng::Rect field = fields[slot]->GetComponent<eng::UIRect>()->ScreenRect();
        EXPECT_FLOAT_EQ(marker.Center().x, field.Center().x) << "slot " << slot;
    }
    ASSERT_TRUE(Scores()->IsShowingTable());
    EXPECT_EQ(shownBeforeTheLastCommit, c.saved);
    EXPECT_EQ(SavedBrakkusName(4500), c.saved);
}

// Letters: B is one step up from A, O fourteen.
const std::vector<std::pair<char, int>> kBobBySlots = {
    {'U', 1}, {'R', 1}, {'U', 1}, {'U', 1}, {'U', 1}, {'U', 1}, {'U', 1}, {'U', 1}, {'U', 1}, {'U', 1},
    {'U', 1}, {'U', 1}, {'U', 1}, {'U', 1}, {'U', 1}, {'U', 1}, {'R', 1}, {'U', 1}, {'C', 1}};

INSTANTIATE_TEST_SUITE_P(
    Entries, InitialsTest,
    ::testing::Values(
        InitialsCase{"ArrowsBob", kBobBySlots, "BOB", Directions::Arrows},
        InitialsCase{"WasdBob", kBobBySlots, "BOB", Directions::Wasd},
        InitialsCase{"DPadBob", kBobBySlots, "BOB", Directions::DPad},
        InitialsCase{"LeftStickBob", kBobBySlots, "BOB", Directions::LeftStick},
        InitialsCase{"ConfirmMovesOnAndDownStopsAtA",
                     {{'U', 1}, {'C', 1}, {'U', 1}, {'U', 1}, {'C', 1}, {'D', 1}, {'C', 1}},
                     "BCA",
                     Directions::Arrows},
        InitialsCase{"LeftGoesBackToAnEarlierSlot",
                     {{'R', 1}, {'R', 1}, {'L', 1}, {'L', 1}, {'U', 1}, {'U', 1}, {'R', 1}, {'R', 1}, {'C', 1}},
                     "CAA",
                     Directions::Arrows},
        InitialsCase{"ThreeQuickCommits", {{'C', 1}, {'C', 1}, {'C', 1}}, "AAA", Directions::Arrows},
        InitialsCase{"CommitsOneFrameAfterEachLetter",
                     {{'U', 1}, {'C', 1}, {'U', 1}, {'C', 1}, {'U', 1}, {'C', 1}},
                     "BBB",
                     Directions::DPad},
        // Held: a step at once, the first repeat after 0.4 s, then about 8 a second.
        InitialsCase{
            "HeldUpForASecondStepsSixLetters", {{'U', 60}, {'C', 1}, {'C', 1}, {'C', 1}}, "GAA", Directions::Arrows},
        InitialsCase{
            "HeldUpStopsAtTheLastCharacter", {{'U', 300}, {'C', 1}, {'C', 1}, {'C', 1}}, "!AA", Directions::Arrows}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the splash, focus and the touch sticks --------------------------------------------------

// The splash keeps its 16 s unless something is pressed after its first second.
struct SplashCase {
    const char* name;
    float pressAt;       // seconds into the splash; negative: nothing pressed
    int kind;            // 0 key, 1 pad button, 2 mouse click, 3 finger tap
    float releaseAfter;  // seconds held
    bool skips;
};
void PrintTo(const SplashCase& c, std::ostream* os) { *os << c.name; }

class SplashTest : public PlayerFlowTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTest, AnyPressAfterTheFirstSecondSkipsTheSplash) {
    const SplashCase& c = GetParam();
    Boot();
    ASSERT_TRUE(RunUntilState(EGameStates::_SPLASHSCREEN_IN, 1.0f));
    auto press = [&](bool bDown) {
        switch (c.kind) {
            case 0: bDown ? KeyDown(SDL_SCANCODE_Q) : KeyUp(SDL_SCANCODE_Q); break;
            case 1: bDown ? PadDown(SDL_CONTROLLER_BUTTON_X) : PadUp(SDL_CONTROLLER_BUTTON_X); break;
            case 2: MouseButton(bDown, {100, 100}); break;
            default:
                Sys().input.HandleEvent(
                    eng::testkit::FingerEvent(bDown ? SDL_FINGERDOWN : SDL_FINGERUP, 3, 0.5f, 0.5f));
                break;
        }
    };
    if (c.pressAt >= 0) {
        RunSeconds(c.pressAt);
        press(true);
        RunSeconds(c.releaseAfter);
        press(false);
    }
    if (c.skips) {
        EXPECT_TRUE(RunUntilState(EGameStates::_GAME_SELECT_IN, 0.5f));
        return;
    }
    RunSeconds(15.3f - std::max(0.0f, c.pressAt + c.releaseAfter));
    EXPECT_EQ(State(), EGameStates::_SPLASHSCREEN_IN) << "the splash keeps its time";
    EXPECT_TRUE(RunUntilState(EGameStates::_GAME_SELECT_IN, 1.5f));
}

INSTANTIATE_TEST_SUITE_P(Presses, SplashTest,
                         ::testing::Values(SplashCase{"NothingPressed", -1.0f, 0, 0.0f, false},
                                           SplashCase{"KeyAfterOneSecond", 1.1f, 0, 0.05f, true},
                                           SplashCase{"PadButton", 3.0f, 1, 0.05f, true},
                                           SplashCase{"MouseClick", 2.0f, 2, 0.05f, true},
                                           SplashCase{"FingerTap", 5.0f, 3, 0.05f, true},
                                           SplashCase{"KeyInTheFirstSecond", 0.5f, 0, 0.05f, false},
                                           SplashCase{"KeyHeldFromTheFirstSecond", 0.5f, 0, 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window losing focus or a pad pulled out while pausing is not allowed (the opening
// transition) pauses the game the moment it is; in a menu it does nothing.
class PauseWorthyTest : public PlayerFlowTest, public ::testing::WithParamInterface<bool> {
protected:
    /// What the app does on the event.
    void Happen() {
        if (GetParam()) {
            WindowFocusLost();
            GameMode::RequestPause();
        } else {
            PadDown(SDL_CONTROLLER_BUTTON_X);
            Sys().input.HandleEvent(eng::testkit::PadRemovedEvent(kPad));
            if (Sys().input.TakeControllerRemoved()) GameMode::RequestPause();
        }
    }
};

TEST_P(PauseWorthyTest, ItPausesAtTheFirstMomentPausingIsAllowed) {
    ToBrakkusMenu();
    Happen();  // in a menu: nothing to pause, nothing remembered
    TapKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 3.0f));
    RunFrames(5);
    EXPECT_FALSE(TimerManager::IsPaused());
    ASSERT_FALSE(GameMode::CanPause()) << "the opening transition";
    const uint32_t iLives = Player()->m_iLives;
    Happen();
    int framesToPause = 0;
    while (!GameMode::CanPause() && framesToPause < 600) {
        EXPECT_FALSE(Pause()->IsShowing());
        RunFrames(1);
        ++framesToPause;
    }
    ASSERT_TRUE(GameMode::CanPause());
    RunFrames(1);
    EXPECT_TRUE(Pause()->IsShowing());
    EXPECT_TRUE(TimerManager::IsPaused());
    RunSeconds(3.0f);
    EXPECT_EQ(Player()->m_iLives, iLives);
}

INSTANTIATE_TEST_SUITE_P(Events, PauseWorthyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FocusLost" : "PadUnplugged"; });

int CountSprites(const eng::RecordingUiPainter& painter, std::string_view name) {
    int n = 0;
    for (const auto& cmd : painter.Commands())
        if (cmd.op == eng::RecordingUiPainter::Op::Sprite && cmd.name == name && cmd.color.a > 0) ++n;
    return n;
}

// The mouse dragging as a finger in play draws the on-screen sticks, as a finger does.
TEST_F(PlayerFlowTest, TheMouseDraggingAStickInPlayDrawsTheSticks) {
    ToBrakkusPlay();
    EXPECT_EQ(CountSprites(Draw(), "ui/stick_ring"), 0) << "a keyboard player sees none";
    MouseButton(true, {60, 150});
    RunFrames(1);
    MouseMove({80, 140});
    RunFrames(2);
    EXPECT_EQ(CountSprites(Draw(), "ui/stick_ring"), 2);
    EXPECT_EQ(CountSprites(Draw(), "ui/stick_knob"), 2);
    MouseButton(false, {80, 140});
    RunFrames(2);
    EXPECT_EQ(CountSprites(Draw(), "ui/stick_ring"), 2) << "and keeps them, as after a touch";
}

// The settings preview the sticks clear of the settings' own labels.
class SettingsPreviewTest : public PlayerFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsPreviewTest, TheStickPreviewLeavesTheLabelsClear) {
    ToMenu(GetParam());
    TapKeys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    RunFrames(2);
    ASSERT_EQ(Menu(GetParam())->GetMenuState(), MenuState::_IDLEIN_SETTINGS);
    const eng::RecordingUiPainter& painter = Draw();
    std::vector<eng::Rect> sticks, labels;
    bool bInSettings = false;
    for (const auto& cmd : painter.Commands()) {
        if (cmd.op == eng::RecordingUiPainter::Op::Sprite && cmd.color.a > 0 &&
            (cmd.name == "ui/stick_ring" || cmd.name == "ui/stick_knob"))
            sticks.push_back(cmd.rect);
        if (cmd.op == eng::RecordingUiPainter::Op::Text && cmd.text == "SETTINGS") bInSettings = true;
        if (cmd.op == eng::RecordingUiPainter::Op::Text && bInSettings) labels.push_back(cmd.rect);
    }
    EXPECT_EQ(sticks.size(), 4u) << "both sticks are previewed";
    ASSERT_GE(labels.size(), 8u);
    auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const eng::Rect& s : sticks)
        for (const eng::Rect& l : labels)
            EXPECT_FALSE(overlap(s, l)) << "a stick at " << s.x << "," << s.y << " over a label at " << l.x << ","
                                        << l.y;
}

INSTANTIATE_TEST_SUITE_P(Menus, SettingsPreviewTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Brakkus" : "Quellan"; });

}  // namespace
}  // namespace flowtest
