/*
 * Tests how rects and text are placed on the 384 x 216 canvas and how text is broken, formatted
 * and revised. Anchors, pivots and anchored positions count y upwards, while the expected screen
 * rects count it downwards from the top-left corner. Rects are read straight after their fields
 * are set, without running a frame; text placement is read from the commands that drawing leaves
 * in the recording painter.
 */
#include "UiTestFixture.h"

namespace eng::uitest {
namespace {

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
    Rect screen;  // expected, top-left origin
};

class UiLayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTable, ResolvesToScreenRectInCanvas) {
    const LayoutCase& c = GetParam();
    GameObject* o = world.CreateObject("Widget");
    o->transform().SetParent(canvas, false);
    auto* r = o->AddComponent<UIRect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->size = c.size;
    EXPECT_EQ(r->ScreenRect(), c.screen) << c.what;
}

// The size adds to the span between the anchors, and the pivot is the point of the box that lands
// on the anchor point plus the anchored position. In the bottom strip, width is 384 + 0 and height
// 0 + 12, so its top is 216 - 12 = 204. With the pivot top-right, that corner lands on (192 + 10,
// 108), so the box starts at x 202 - 20 = 182.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiLayoutTable,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20}, {142, 98, 100, 20}},
        LayoutCase{"top-left corner, 4 px in", {0, 1}, {0, 1}, {0, 1}, {4, -4}, {50, 10}, {4, 4, 50, 10}},
        LayoutCase{"bottom-right corner, 2 px in", {1, 0}, {1, 0}, {1, 0}, {-2, 2}, {30, 10}, {352, 204, 30, 10}},
        LayoutCase{"stretched over everything", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 384, 216}},
        LayoutCase{"stretched, 4 px inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8}, {4, 4, 376, 208}},
        LayoutCase{"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 12}, {0, 204, 384, 12}},
        LayoutCase{
            "pivot top-right, moved right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {10, 0}, {20, 20}, {182, 108, 20, 20}},
        LayoutCase{"anchored up moves up on screen",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 23},
                   {10, 10},
                   {187, 80, 10, 10}}));

TEST_F(UiTest, ChildRectsResolveInsideTheirParent) {
    GameObject* panel = world.CreateObject("Panel");
    panel->transform().SetParent(canvas, false);
    auto* pr = panel->AddComponent<UIRect>();
    pr->size = {200, 100};
    GameObject* inner = world.CreateObject("Inner");
    inner->transform().SetParent(panel, false);
    inner->AddComponent<UIRect>()->Stretch(10);
    // An object without a rect passes its parent's rect through.
    GameObject* plain = world.CreateObject("Plain");
    plain->transform().SetParent(inner, false);

    // Centred by its default anchors and pivot: (384 - 200) / 2 = 92 and (216 - 100) / 2 = 58.
    // Stretch(10) then takes 10 px off each side of that.
    EXPECT_EQ(pr->ScreenRect(), (Rect{92, 58, 200, 100}));
    EXPECT_EQ(inner->GetComponent<UIRect>()->ScreenRect(), (Rect{102, 68, 180, 80}));
    EXPECT_EQ(UIRect::NodeOf(plain).ScreenRect(), (Rect{102, 68, 180, 80}));
    // The canvas has no UIRect of its own and resolves to the whole screen.
    EXPECT_EQ(UIRect::NodeOf(canvas).ScreenRect(), (Rect{0, 0, 384, 216}));
}

TEST_F(UiTest, LocalScaleGrowsTheRectAndItsChildrenAboutThePivot) {
    GameObject* icon = world.CreateObject("Icon");
    icon->transform().SetParent(canvas, false);
    icon->AddComponent<UIRect>()->size = {100, 50};
    icon->transform().localScale = {2, 2, 1};
    GameObject* corner = world.CreateObject("Corner");
    corner->transform().SetParent(icon, false);
    auto* cr = corner->AddComponent<UIRect>();
    cr->anchorMin = cr->anchorMax = {0, 1};
    cr->pivot = {0, 1};
    cr->size = {10, 10};

    // 100 x 50 at scale 2 is 200 x 100 around the unmoved centre. The corner child is scaled with
    // it, from 10 to 20 px, and stays on the top-left corner.
    EXPECT_EQ(icon->GetComponent<UIRect>()->ScreenRect(), (Rect{92, 58, 200, 100}));
    EXPECT_EQ(cr->ScreenRect(), (Rect{92, 58, 20, 20}));
}

TEST_F(UiTest, TextAlignsInsideItsRect) {
    struct Case {
        TextAlignH h;
        TextAlignV v;
        Vec2 topLeft;
    };
    // Rect (100, 50, 100, 40); "ABCD" at 10 px is 20 x 10 with the recording metrics.
    const Case cases[] = {
        {TextAlignH::Left, TextAlignV::Top, {100, 50}},
        {TextAlignH::Center, TextAlignV::Middle, {140, 65}},
        {TextAlignH::Right, TextAlignV::Bottom, {180, 80}},
    };
    GameObject* o = MakeRect(canvas, "Label", {100, 50, 100, 40});
    auto* text = o->AddComponent<UIText>();
    text->pixelSize = 10;
    text->SetText("ABCD");
    for (const Case& c : cases) {
        text->alignH = c.h;
        text->alignV = c.v;
        painter.Clear();
        ui.Draw(painter);
        const auto* cmd = painter.FindText("ABCD");
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ((Vec2{cmd->rect.x, cmd->rect.y}), c.topLeft);
    }
}

TEST_F(UiTest, TextBreaksLinesAndWrapsAtSpaces) {
    GameObject* o = MakeRect(canvas, "Credits", {0, 0, 60, 100});
    auto* text = o->AddComponent<UIText>();
    text->pixelSize = 10;  // 5 px per character: 12 characters per line
    text->wrap = true;
    // "MADE BY THE" is 11 characters and fits in 12; adding TEAM would make 16. The space at the
    // break is dropped, and the newline starts a third line at y 20, below two lines of 10 px.
    text->SetText("MADE BY THE TEAM\nTHANKS");
    ui.Draw(painter);
    ASSERT_EQ(painter.CountTexts(), 3);
    EXPECT_EQ(painter.Commands()[0].text, "MADE BY THE");
    EXPECT_EQ(painter.Commands()[1].text, "TEAM");
    EXPECT_EQ(painter.Commands()[2].text, "THANKS");
    EXPECT_EQ(painter.Commands()[2].rect.y, 20);
}

TEST(UiTextTest, NumbersFormatWithPrefixAndZeroPadding) {
    World world;
    GameObject* o = world.CreateObject("Hud");
    auto* text = o->AddComponent<UIText>();
    struct Case {
        long long value;
        int digits;
        const char* prefix;
        const char* shown;
    };
    // digits is a minimum for the digits alone: the minus sign comes on top, so -42 with 4 becomes
    // five characters, and 0 means no padding.
    const Case cases[] = {
        {1234, 12, "", "000000001234"},
        {9999999999LL, 12, "", "009999999999"},
        {0, 0, "L:", "L:0"},
        {7, 0, "X:", "X:7"},
        {-42, 4, "", "-0042"},
    };
    for (const Case& c : cases) {
        text->SetNumber(c.value, c.digits, c.prefix);
        EXPECT_EQ(text->Text(), c.shown);
    }
    // The last case left "-0042" shown, so both calls below produce the text already there.
    uint32_t revision = text->Revision();
    text->SetNumber(-42, 4);
    text->SetText("-0042");
    EXPECT_EQ(text->Revision(), revision) << "the same text again is no change";
}

}  // namespace
}  // namespace eng::uitest
