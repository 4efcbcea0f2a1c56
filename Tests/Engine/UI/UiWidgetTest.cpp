/*
 * Tests sliders, toggles, buttons, canvas groups and the tints of selected and pressed elements.
 * Input goes in as frames, with keys acting on the selected widget and the pointer on whatever is
 * front-most under it; the results are read from widget state, listener records or the commands in
 * the recording painter. SetValue and SetIsOn are silent, while a change by the player fires the
 * listeners. Tests that draw more than once clear the painter in between, since they look at its
 * commands by count or index.
 */
#include "UiTestFixture.h"

namespace eng::uitest {
namespace {

// Starts from a slider over x 100 to 199 with the default range, and records how often the
// listener ran and the last value it got.
class UiSlider : public UiTest {
protected:
    UiSlider() {
        GameObject* o = MakeRect(canvas, "Volume", {100, 100, 100, 10});
        slider = o->AddComponent<Slider>();
        slider->onValueChanged.AddListener(nullptr, [this](const OpArg& v) {
            ++changes;
            last = std::get<float>(v);
        });
        Frame();
    }
    Slider* slider = nullptr;
    int changes = 0;
    float last = -1;
};

TEST_F(UiSlider, CodeSetsSilentlyThePlayerFiresTheChange) {
    slider->SetValue(0.5f);
    EXPECT_EQ(changes, 0);
    ui.SetSelected(slider);
    Navigate(1, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(last, 0.6f);
    EXPECT_EQ(ui.Selected(), slider) << "left / right change the slider instead of moving";
    slider->SetValueAndNotify(0.6f);
    EXPECT_EQ(changes, 1) << "no change, no event";
    slider->SetValueAndNotify(0.2f);
    EXPECT_EQ(changes, 2);
}

TEST_F(UiSlider, StepsAndClampsToItsRange) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        float step;
        float start;
        int dx;
        float expected;
        bool fires;
    };
    // A step of 0 means the default: a tenth of the range, or 1 for whole numbers. Otherwise the
    // step is added, and the result is rounded for whole numbers and kept in range: 3 + 2.4 = 5.4
    // becomes 5, and 0.1 - 0.25 ends at 0. Starting at the limit leaves the value as it is, so no
    // event fires.
    const Case cases[] = {
        {"tenth of the range", 0, 1, false, 0, 0.5f, -1, 0.4f, true},
        {"clamped at the top", 0, 1, false, 0, 0.95f, 1, 1.0f, true},
        {"already at the top", 0, 1, false, 0, 1.0f, 1, 1.0f, false},
        {"clamped at the bottom", 0, 1, false, 0.25f, 0.1f, -1, 0.0f, true},
        {"whole numbers step by one", 0, 10, true, 0, 3, -1, 2, true},
        {"whole numbers round a step", 0, 10, true, 2.4f, 3, 1, 5, true},
        {"custom step", -80, 0, false, 5, -20, 1, -15, true},
    };
    ui.SetSelected(slider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->keyStep = c.step;
        // The limits go in before the start value: -20 in the last row lies outside the 0 to 10 of
        // the row before.
        slider->SetValue(c.start);
        // Reset after the start value is set, so that the count covers the key press alone.
        changes = 0;
        Navigate(c.dx, 0);
        EXPECT_NEAR(slider->Value(), c.expected, 1e-5f);
        EXPECT_EQ(changes, c.fires ? 1 : 0);
    }
}

TEST_F(UiSlider, ConstrainHandlesBadValues) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // NaN compares false with everything and would slip through a plain clamp; it becomes the
    // minimum instead.
    EXPECT_EQ(slider->Constrain(std::nanf("")), 0.0f);
    EXPECT_EQ(slider->Constrain(4.6f), 5.0f);
    EXPECT_EQ(slider->Constrain(99.0f), 10.0f);
    // With equal limits the share of the range would be 0 / 0, so it is defined as 0.
    slider->minValue = 5;
    slider->maxValue = 5;
    EXPECT_EQ(slider->NormalizedValue(), 0.0f) << "an empty range divides by nothing";
}

TEST_F(UiSlider, PointerPressAndDragSetTheValueAndMoveTheFill) {
    GameObject* fill = MakeRect(slider->gameObject(), "Fill", {0, 0, 0, 0});
    auto* fr = fill->GetComponent<UIRect>();
    // Anchored to a zero-width strip at the left with a size of 0, the fill has no width until the
    // slider gives it one.
    fr->anchorMin = {0, 0};
    fr->anchorMax = {0, 1};
    fr->size = {0, 0};
    fill->AddComponent<UIImage>();
    slider->fillRect = fr;

    Frame(PointerAt({125, 105}, true, true, false));
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(ui.Selected(), slider);
    Frame(PointerAt({260, 140}, false, true, false));  // dragged past the end
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    // x 175 would mean 0.75, but a release does not set the value. The two changes are the press
    // at 0.25 and the drag to 1.
    Frame(PointerAt({175, 105}, false, false, true));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "the release only ends the drag";
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(fr->ScreenRect().w, 100.0f);
    Frame(PointerAt({150, 105}, false, false, false));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "moving without a press changes nothing";
}

TEST_F(UiTest, ToggleFlipsOnlyForThePlayer) {
    GameObject* o = MakeRect(canvas, "Bloom", {10, 10, 12, 12});
    auto* toggle = o->AddComponent<Toggle>();
    GameObject* check = MakeRect(o, "Check", {2, 2, 8, 8});
    auto* mark = check->AddComponent<UIImage>();
    toggle->checkmark = mark;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener(nullptr, [&](const OpArg& v) { heard.push_back(std::get<bool>(v)); });

    // Code sets the state without an event, yet the checkmark still has to follow.
    toggle->SetIsOn(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(mark->Enabled());
    ui.SetSelected(toggle);
    Submit();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->Enabled()) << "the checkmark follows the state";
    // The toggle has no image and its checkmark is off at this point, so the toggle's own rect has
    // to take the tap.
    Tap({16, 16});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, PointerClicksTheButtonUnderIt) {
    int left = 0, right = 0;
    MakeButton(canvas, "Left", {10, 10, 50, 20}, &left);
    Button* r = MakeButton(canvas, "Right", {70, 10, 50, 20}, &right);
    Tap({80, 15});
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(ui.Selected(), r);
    Tap({65, 15});  // the gap between them
    EXPECT_EQ(left + right, 1);

    // Pressed on one, released on the other: no click.
    Frame(PointerAt({20, 15}, true, true, false));
    Frame(PointerAt({80, 15}, false, false, true));
    EXPECT_EQ(left + right, 1);
    // A press held across frames clicks on release over the same button.
    Frame(PointerAt({20, 15}, true, true, false));
    // A small move within the button keeps the press alive, and nothing fires before the release.
    Frame(PointerAt({22, 16}, false, true, false));
    EXPECT_EQ(left, 0);
    Frame(PointerAt({22, 16}, false, false, true));
    EXPECT_EQ(left, 1);
}

TEST_F(UiTest, HoverSelectsWhenThePointerMoves) {
    Button* a = MakeButton(canvas, "A", {10, 10, 50, 20});
    Button* b = MakeButton(canvas, "B", {10, 40, 50, 20});
    int entered = 0;
    b->onPointerEnter.AddListener(nullptr, [&](const OpArg&) { ++entered; });
    Frame(PointerAt({20, 45}, false, false, false));
    EXPECT_EQ(ui.Selected(), b);
    EXPECT_EQ(entered, 1);
    // The keyboard moves away; a pointer that stays still does not take it back.
    UiInputFrame up = PointerAt({20, 45}, false, false, false);
    // Up is pressed while the pointer rests on B, so the key decides; B's enter event is not fired
    // again either.
    up.navigateY = 1;
    Frame(up);
    EXPECT_EQ(ui.Selected(), a);
    Frame(PointerAt({20, 45}, false, false, false));
    EXPECT_EQ(ui.Selected(), a);
    EXPECT_EQ(entered, 1);
}

TEST_F(UiTest, FrontMostThingUnderThePointerTakesTheClick) {
    int under = 0, front = 0;
    MakeButton(canvas, "Under", {10, 10, 100, 40}, &under);
    // A higher canvas draws later and takes the pointer first.
    GameObject* popup = MakeCanvas("Popup", 5);
    MakeButton(popup, "Front", {40, 20, 30, 20}, &front);
    // (50, 25) lies inside both buttons and goes to the popup's. At (20, 15) the popup has
    // nothing, so the click falls through to the canvas behind it.
    Tap({50, 25});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(under, 0);
    Tap({20, 15});
    EXPECT_EQ(under, 1);

    // A plain image over the button blocks it; a group that lets the pointer through does not.
    GameObject* cover = MakeRect(popup, "Cover", {0, 0, 30, 30});
    cover->AddComponent<UIImage>();
    Tap({20, 15});
    EXPECT_EQ(under, 1);
    cover->AddComponent<CanvasGroup>()->blocksPointer = false;
    Tap({20, 15});
    EXPECT_EQ(under, 2);
    // A locked button under the pointer takes the click and does nothing with it.
    popup->GetComponent<Canvas>()->SetEnabled(false);
    // The popup is off and cannot interfere; the group on the canvas locks the button below it.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap({20, 15});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(front, 1);
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0, 384, 216});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* row = MakeRect(panel, "Row", {0, 0, 100, 20});
    auto* rowGroup = row->AddComponent<CanvasGroup>();
    rowGroup->alpha = 0.5f;
    auto* image = row->AddComponent<UIImage>();
    image->color = {1, 0, 0, 0.8f};

    EXPECT_FLOAT_EQ(rowGroup->EffectiveAlpha(), 0.25f);
    ui.Draw(painter);
    ASSERT_EQ(painter.Commands().size(), 1u);
    // 0.5 x 0.5 x 0.8 = 0.2. With the row's group off, 0.5 x 0.8 = 0.4 remains.
    EXPECT_FLOAT_EQ(painter.Commands()[0].color.a, 0.2f);

    rowGroup->SetEnabled(false);  // a disabled group has no say
    painter.Clear();
    ui.Draw(painter);
    EXPECT_FLOAT_EQ(painter.Commands()[0].color.a, 0.4f);

    panel->GetComponent<CanvasGroup>()->alpha = 0;  // faded out: nothing drawn
    painter.Clear();
    ui.Draw(painter);
    EXPECT_TRUE(painter.Commands().empty());
}

TEST_F(UiTest, InactiveAndDisabledWidgetsDrawNothing) {
    GameObject* hud = MakeRect(canvas, "Hud", {0, 0, 100, 20});
    auto* score = hud->AddComponent<UIText>();
    score->SetText("000000001234");
    GameObject* lives = MakeRect(hud, "Lives", {0, 20, 40, 10});
    lives->AddComponent<UIText>()->SetText("L:3");

    ui.Draw(painter);
    EXPECT_EQ(painter.CountTexts(), 2);

    struct Case {
        const char* what;
        std::function<void(bool)> set;
        int texts;
    };
    // Disabling the score text leaves its child Lives drawn, while an inactive Hud takes both
    // away. Each setter can also undo its change, so that the next case starts from two texts.
    const Case cases[] = {
        {"text disabled", [&](bool off) { score->SetEnabled(!off); }, 1},
        {"parent inactive", [&](bool off) { hud->SetActive(!off); }, 0},
        {"canvas disabled", [&](bool off) { canvas->GetComponent<Canvas>()->SetEnabled(!off); }, 0},
        {"canvas inactive", [&](bool off) { canvas->SetActive(!off); }, 0},
    };
    for (const Case& c : cases) {
        c.set(true);
        painter.Clear();
        ui.Draw(painter);
        EXPECT_EQ(painter.CountTexts(), c.texts) << c.what;
        c.set(false);
    }
}

TEST_F(UiTest, TheSelectedElementIsTintedAndOutlined) {
    Button* a = MakeButton(canvas, "A", {10, 10, 50, 20});
    MakeButton(canvas, "B", {10, 40, 50, 20});
    ui.SetSelected(a);
    ui.Draw(painter);
    const auto& cmds = painter.Commands();
    // Images come first, then the outline. Its top side runs from x 8 to 61, which is 50 + 2 x 2 =
    // 54 px: one for the gap and one for the line at each end.
    ASSERT_EQ(cmds.size(), 2u + 4u) << "two images and a four-sided outline";
    EXPECT_EQ(cmds[0].color, a->selectedColor);
    EXPECT_EQ(cmds[1].color, Color::White());
    // The outline sits 1 px outside the rect and is 1 px thick.
    EXPECT_EQ(cmds[2].rect, (Rect{8, 8, 54, 1}));
    EXPECT_EQ(cmds[2].color, a->outlineColor);

    a->showOutline = false;
    a->interactable = false;
    painter.Clear();
    Frame();
    ui.Draw(painter);
    ASSERT_EQ(painter.Commands().size(), 2u);
    // Without the outline the two images remain, and the disabled tint shows on the button that
    // was selected.
    EXPECT_EQ(painter.Commands()[0].color, a->disabledColor);
}

TEST_F(UiTest, ThePressedElementShowsItsPressedTint) {
    Button* a = MakeButton(canvas, "A", {10, 10, 50, 20});
    // Held and not released, since the pressed state is read after this frame.
    Frame(PointerAt({20, 15}, true, true, false));
    EXPECT_EQ(ui.Pressed(), a);
    ui.Draw(painter);
    EXPECT_EQ(painter.Commands()[0].color, a->pressedColor);
}

}  // namespace
}  // namespace eng::uitest
