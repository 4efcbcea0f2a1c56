#include <gtest/gtest.h>

#include "Engine/Render/Renderer.h"

namespace eng {
namespace {

TEST(LetterboxTest, LargestWholeFactorCentred) {
    struct Case {
        int w, h;
        Letterbox expected;
    };
    const Case cases[] = {
        {384, 216, {1, 0, 0, 384, 216}},        {768, 432, {2, 0, 0, 768, 432}},
        {1280, 720, {3, 64, 36, 1152, 648}},    {1920, 1080, {5, 0, 0, 1920, 1080}},
        {2560, 1440, {6, 128, 72, 2304, 1296}}, {3840, 2160, {10, 0, 0, 3840, 2160}},
        {800, 600, {2, 16, 84, 768, 432}},      // 4:3: bars above and below
        {1080, 2340, {2, 156, 954, 768, 432}},  // a phone held upright
        {2340, 1080, {5, 210, 0, 1920, 1080}},  // and on its side
        {767, 431, {1, 191, 107, 384, 216}},    // just short of 2x
    };
    for (const Case& c : cases) EXPECT_EQ(Letterbox::Compute(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST(LetterboxTest, SmallerThanThePictureShrinksToFit) {
    Letterbox box = Letterbox::Compute(192, 216);
    EXPECT_FLOAT_EQ(box.scale, 0.5f);
    EXPECT_EQ(box.w, 192);
    EXPECT_EQ(box.h, 108);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 54);
    // A window with no area yet gives the plain picture rather than a division by zero.
    EXPECT_EQ(Letterbox::Compute(0, 0), (Letterbox{1, 0, 0, 384, 216}));
}

TEST(LetterboxTest, HeadlessCoordinatesAreReferencePixels) {
    Renderer r;
    ASSERT_TRUE(r.Init(false));
    EXPECT_EQ(r.CurrentLetterbox(), (Letterbox{1, 0, 0, 384, 216}));
    EXPECT_EQ(r.WindowToReference(10, 20), (Vec2{10, 20}));
    EXPECT_EQ(r.NormalizedToReference(0.5f, 0.5f), (Vec2{192, 108}));
}

}  // namespace
}  // namespace eng
