/*
 * Checks text measuring and drawing on the test fixture's renderer. The measuring tests compare
 * results with characters times cell width; the drawing tests register an overlay painter, run
 * DrawFrame and scan the picture from ReadPixels, so those steps have to come in that order.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace eng::test {
namespace {

class TextTest : public RenderFixture {};

TEST_F(TextTest, SpleenMeasuresAtItsCellSize) {
    struct Case {
        const char* font;
        const char* text;
        Vec2 size;
    };
    // Width is characters times cell width: 11 characters of 8 px give 88. The empty string has no
    // width but keeps the line height of 16.
    const Case cases[] = {
        {"spleen-8x16", "SCORE 12500", {88, 16}},
        {"spleen-6x12", "HI", {12, 12}},
        {"spleen-5x8", "GAME OVER", {45, 8}},
        {"spleen-8x16", "", {0, 16}},
    };
    for (const Case& c : cases) {
        const Font* font = renderer.GetFont(c.font);
        ASSERT_NE(font, nullptr) << c.font;
        EXPECT_EQ(renderer.MeasureText(font, c.text), c.size) << c.font << " '" << c.text << "'";
    }
    EXPECT_EQ(renderer.MeasureText(nullptr, "x"), (Vec2{0, 0}));
}

TEST_F(TextTest, KeptWidthsStayRightWhenStringsShareASlot) {
    // Far more strings than the font keeps widths for: every one must read its own width on
    // the first and on a later measure, whichever string last took its slot.
    const Font* font = renderer.GetFont("spleen-8x16");
    ASSERT_NE(font, nullptr);
    std::vector<std::string> texts;
    // The number makes the strings differ even where the run of W repeats: i = 25 gives three W
    // and "25", five characters or 40 px.
    for (int i = 0; i < 600; ++i)
        texts.push_back(std::string(static_cast<size_t>(1 + i % 23), 'W') + std::to_string(i));
    for (int round = 0; round < 2; ++round)
        for (const std::string& t : texts)
            EXPECT_EQ(renderer.MeasureText(font, t).x, 8.0f * static_cast<float>(t.size())) << t << " round " << round;
}

TEST_F(TextTest, DrawnTextIsCrispTintedAndCached) {
    const Font* font = renderer.GetFont("spleen-8x16");
    ASSERT_NE(font, nullptr);
    renderer.AddOverlayPainter([&](Renderer& r) {
        r.DrawText(font, "HELLO", 192, 50, Color(1, 1, 0, 1), TextAlign::Center);
        // Neither call may leave a pixel: one near the origin would fail the row check below.
        r.DrawText(font, "", 0, 0);
        r.DrawText(nullptr, "x", 0, 0);
    });
    renderer.DrawFrame();
    std::vector<Rgba8> px;
    ASSERT_TRUE(renderer.ReadPixels(px));
    // Both limits start outside the picture and would pass the range checks if nothing were drawn,
    // so the count of lit pixels has to be checked as well.
    int lit = 0, minX = 384, maxX = -1;
    for (int y = 0; y < 216; ++y)
        for (int x = 0; x < 384; ++x) {
            Rgba8 p = px[static_cast<size_t>(y) * 384 + x];
            if (p == kBlack) continue;
            EXPECT_EQ(p, (Rgba8{255, 255, 0, 255})) << "no grey edges at " << x << ", " << y;
            EXPECT_TRUE(y >= 50 && y < 66) << y;
            ++lit;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
        }
    EXPECT_GT(lit, 40);
    // Five characters of 8 px are 40 px, centred on 192: columns 172 to 211.
    EXPECT_GE(minX, 192 - 20);
    EXPECT_LT(maxX, 192 + 20);
    const uint64_t misses = renderer.Texts().Misses();
    renderer.DrawFrame();
    EXPECT_EQ(renderer.Texts().Misses(), misses) << "the second picture reuses the rendered string";
    EXPECT_GE(renderer.Texts().Hits(), 1u);
}

TEST_F(TextTest, RightAlignmentEndsAtX) {
    const Font* font = renderer.GetFont("spleen-8x16");
    ASSERT_NE(font, nullptr);
    renderer.AddOverlayPainter(
        [&](Renderer& r) { r.DrawText(font, "8888", 300, 10, Color::White(), TextAlign::Right); });
    renderer.DrawFrame();
    std::vector<Rgba8> px;
    ASSERT_TRUE(renderer.ReadPixels(px));
    int maxX = -1, minX = 384;
    for (int y = 10; y < 26; ++y)
        for (int x = 0; x < 384; ++x)
            if (px[static_cast<size_t>(y) * 384 + x] != kBlack) maxX = std::max(maxX, x), minX = std::min(minX, x);
    EXPECT_LT(maxX, 300);
    // Four 8 px cells fill columns 268 to 299. The 3 px of slack allows for blank columns at the
    // right of the last glyph.
    EXPECT_GE(maxX, 300 - 3);
    EXPECT_GE(minX, 300 - 32);
}

}  // namespace
}  // namespace eng::test
