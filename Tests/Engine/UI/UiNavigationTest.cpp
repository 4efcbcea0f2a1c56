/*
 * Tests how the selection moves between buttons and which screen gets the input. Navigate, Submit
 * and PointerAt build one input frame, Frame queues it and runs the world, and the tests then read
 * the selection or what listeners recorded. A dy of -1 moves down the screen and 1 moves up.
 * UIEventSystem objects are added by the tests about screens; the others run without one, and
 * input still gets through.
 */
#include "Engine/UI/UIEventSystem.h"
#include "UiTestFixture.h"

namespace eng::uitest {
namespace {

// A menu column with a pair of buttons side by side below it:
//   [ Play     ]
//   [ Scores   ]
//   [ Settings ]
//   [Back][Quit]
class UiNavigation : public UiTest {
protected:
    UiNavigation() {
        play = MakeButton(canvas, "Play", {142, 40, 100, 16});
        scores = MakeButton(canvas, "Scores", {142, 64, 100, 16});
        settings = MakeButton(canvas, "Settings", {142, 88, 100, 16});
        back = MakeButton(canvas, "Back", {142, 112, 48, 16});
        quit = MakeButton(canvas, "Quit", {194, 112, 48, 16});
        // Runs a frame without input before the test body. It selects nothing, so a test that
        // needs a starting point sets one itself.
        Frame();
    }
    Button *play, *scores, *settings, *back, *quit;
};

TEST_F(UiNavigation, GeometryPicksTheNearestSelectableInEachDirection) {
    struct Step {
        int dx, dy;
        const char* expected;
    };
    // Settings is centred at x 192, with Back and Quit 26 px to either side at 166 and 218; the
    // walk expects Back from that even choice. Up from Play there is nothing, and the selection
    // does not wrap round.
    const Step walk[] = {
        {0, -1, "Scores"},  {0, -1, "Settings"}, {0, -1, "Back"}, {1, 0, "Quit"},
        {1, 0, "Quit"},  // nothing further right: the selection stays
        {0, 1, "Settings"}, {0, 1, "Scores"},    {0, 1, "Play"},  {0, 1, "Play"},
    };
    ui.SetSelected(play);
    for (const Step& s : walk) {
        Navigate(s.dx, s.dy);
        ASSERT_NE(ui.Selected(), nullptr);
        EXPECT_EQ(ui.Selected()->gameObject()->name, s.expected) << "after (" << s.dx << ", " << s.dy << ")";
    }
}

TEST_F(UiNavigation, ExplicitNeighboursWinAndHiddenOnesAreSteppedOver) {
    // Scores is nearer, but a neighbour that is set goes before geometry.
    play->selectOnDown = quit;
    ui.SetSelected(play);
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected(), quit);

    // Quit hidden: the explicit chain goes on through Quit's own neighbour.
    quit->selectOnDown = back;
    quit->gameObject()->SetActive(false);
    ui.SetSelected(play);
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected(), back);
}

TEST_F(UiNavigation, ExplicitModeWithoutNeighbourAndNoneModeStayPut) {
    // Explicit mode does not fall back on geometry, so with no neighbour set, Settings below is
    // not reached.
    scores->navigation = NavigationMode::Explicit;
    ui.SetSelected(scores);
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected(), scores);
    scores->selectOnUp = play;
    Navigate(0, 1);
    EXPECT_EQ(ui.Selected(), play);

    play->navigation = NavigationMode::None;
    // None goes further: even a neighbour that is set is ignored.
    play->selectOnDown = settings;
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected(), play);
}

TEST_F(UiNavigation, InactiveDisabledAndLockedSelectablesAreSkipped) {
    struct Case {
        const char* what;
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"object inactive", [&] { scores->gameObject()->SetActive(false); }},
        {"component disabled", [&] { scores->SetEnabled(false); }},
        {"not interactable", [&] { scores->interactable = false; }},
        {"group not interactable", [&] { scores->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide();
        ui.SetSelected(play);
        Navigate(0, -1);
        EXPECT_EQ(ui.Selected(), settings);
        // Undo for the next case.
        scores->gameObject()->SetActive(true);
        scores->SetEnabled(true);
        scores->interactable = true;
        // The group is added by the last case, so it is missing in the rounds before.
        if (auto* g = scores->GetComponent<CanvasGroup>()) g->interactable = true;
    }
}

TEST_F(UiNavigation, FirstPressWithNothingSelectedOnlyShowsTheSelection) {
    int clicks = 0;
    play->onClick.AddListener(nullptr, [&](const OpArg&) { ++clicks; });
    ASSERT_EQ(ui.Selected(), nullptr);
    // The first press is used up in showing the selection; Play lies highest, and gets it without
    // being clicked.
    Submit();
    EXPECT_EQ(ui.Selected(), play) << "top-left element of the screen";
    EXPECT_EQ(clicks, 0);
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected(), scores);
}

TEST_F(UiNavigation, SelectionEventsFireOnChange) {
    std::vector<std::string> heard;
    for (Button* b : {play, scores}) {
        b->onSelect.AddListener(nullptr,
                                [&heard, b](const OpArg&) { heard.push_back("select " + b->gameObject()->name); });
        b->onDeselect.AddListener(nullptr,
                                  [&heard, b](const OpArg&) { heard.push_back("deselect " + b->gameObject()->name); });
    }
    ui.SetSelected(play);
    // Selecting the same button again adds no event, and on a move the old button hears its
    // deselect before the new one hears its select.
    ui.SetSelected(play);
    Navigate(0, -1);
    EXPECT_EQ(heard, (std::vector<std::string>{"select Play", "deselect Play", "select Scores"}));
}

TEST_F(UiNavigation, EventSystemsGateInputAndSelectTheirFirstElement) {
    GameObject* input = world.CreateObject("EventSystem");
    // An event system that is off blocks input, whereas the tests with none at all are not
    // blocked. Switching it on selects its firstSelected in the next frame, replacing Play.
    input->SetActive(false);
    auto* es = input->AddComponent<UIEventSystem>();
    es->firstSelected = settings;
    ui.SetSelected(play);
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected(), play) << "the only event system is off";

    input->SetActive(true);
    Frame();
    EXPECT_EQ(ui.Selected(), settings);
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected(), back);
}

// Two screens, one live at a time: Cancel runs the live one's onCancel; a screen that reads
// the keys itself gets no navigation or submit from the UI.
TEST_F(UiNavigation, CancelGoesToTheLiveScreenAndKeyboardNavigationCanBeOff) {
    auto makeScreen = [&](const std::string& name, std::vector<std::string>& heard) {
        GameObject* o = world.CreateObject(name);
        auto* es = o->AddComponent<UIEventSystem>();
        // The name is captured by value, because the parameter it comes from is gone by the time
        // the listener runs.
        es->onCancel.AddListener(nullptr, [&heard, name](const OpArg&) { heard.push_back(name); });
        return es;
    };
    std::vector<std::string> heard;
    UIEventSystem* menu = makeScreen("Menu", heard);
    UIEventSystem* entry = makeScreen("Entry", heard);
    entry->gameObject()->SetActive(false);
    UiInputFrame cancel;
    cancel.cancel = true;
    Frame(cancel);
    // The same cancel press now has to reach the other screen; the one switched off hears nothing.
    menu->gameObject()->SetActive(false);
    entry->gameObject()->SetActive(true);
    Frame(cancel);
    EXPECT_EQ(heard, (std::vector<std::string>{"Menu", "Entry"}));

    int playClicks = 0;
    play->onClick.AddListener(nullptr, [&](const OpArg&) { ++playClicks; });
    ui.SetSelected(play);
    entry->keyboardNavigation = false;
    Navigate(0, -1);
    Submit();
    EXPECT_EQ(ui.Selected(), play);
    EXPECT_EQ(playClicks, 0);
    entry->keyboardNavigation = true;
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected(), scores);
}

// A screen that comes up under a mouse resting where it was does not lose the keyboard's
// selection to it; moving the mouse does take it.
TEST_F(UiNavigation, AScreenThatComesUpUnderARestingPointerKeepsItsSelection) {
    GameObject* input = world.CreateObject("EventSystem");
    auto* es = input->AddComponent<UIEventSystem>();
    es->firstSelected = play;
    input->SetActive(false);
    const UiInputFrame resting = PointerAt({192, 72}, false, false, false);  // over Scores
    // The pointer comes to rest while the event system is still off, so it has not moved when the
    // screen comes up.
    Frame(resting);
    Frame(resting);
    input->SetActive(true);
    Frame(resting);
    Frame(resting);
    EXPECT_EQ(ui.Selected(), play);
    // One pixel is enough to count as a move.
    Frame(PointerAt({193, 72}, false, false, false));
    EXPECT_EQ(ui.Selected(), scores);
}

TEST_F(UiNavigation, SubmitClicksTheSelectedButtonOncePerPress) {
    int playClicks = 0, scoreClicks = 0;
    play->onClick.AddListener(nullptr, [&](const OpArg&) { ++playClicks; });
    scores->onClick.AddListener(nullptr, [&](const OpArg&) { ++scoreClicks; });
    ui.SetSelected(play);
    Submit();
    // Frames without a press must not repeat the click.
    Frame();
    Frame();
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(scoreClicks, 0);
    Submit();
    EXPECT_EQ(playClicks, 2);

    play->interactable = false;
    Submit();
    EXPECT_EQ(playClicks, 2) << "a locked button does not click";
}

}  // namespace
}  // namespace eng::uitest
