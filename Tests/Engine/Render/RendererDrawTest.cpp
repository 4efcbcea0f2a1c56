/*
 * Builds small scenes in the fixture's world, draws a picture with DrawFrame and reads single
 * pixels back to check where things land and what covers what. The expected coordinates rest on
 * one mapping: the picture is 384 x 216, a world unit is 100 pixels, the view's centre is at pixel
 * (192, 108), and y points up in the world but down in the picture. A pixel read shows the last
 * picture drawn, so a test that changes a component draws again before it probes. Other tests
 * cover overlay painters, bloom, screenshots, picture requests and the renderer's life from Init
 * to Shutdown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Render/Camera2D.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderTestSupport.h"

namespace eng::test {
namespace {

// Adds scene-building helpers to the fixture. The objects live in the fixture's world and the
// sprites in the shared library, which TearDown clears, so no test frees them itself.
class RendererDrawTest : public RenderFixture {
protected:
    // Returns the component rather than the object so that a test can change flip, colour or order
    // between pictures. A null sprite is allowed and is one of the hidden cases below.
    SpriteRenderer* AddSprite(const Sprite* s, Vec3 position) {
        GameObject* o = world.CreateObject("sprite");
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = s;
        return r;
    }
    // The z of -10 puts the camera on the near side of the sprites, since a smaller z counts as
    // nearer in these tests.
    Camera2D* AddCamera(Vec2 position, Color background = Color::Black()) {
        GameObject* o = world.CreateObject("camera");
        o->transform().SetPosition(Vec3{position, -10});
        auto* c = o->AddComponent<Camera2D>();
        c->background = background;
        return c;
    }
    // Reads the picture as it stands, so DrawFrame has to come first.
    Rgba8 At(int x, int y) { return renderer.ReadPixel(x, y); }
};

// Probes two opposite corners, then one pixel beyond each of the four sides, so a shift or a wrong
// size by a single pixel fails.
TEST_F(RendererDrawTest, SpriteAtWorldPositionCoversItsPixels) {
    AddCamera({0, 0});
    // 16 x 16 centred on world (0.5, -0.25): 50 px right of and 25 px below the picture's middle.
    AddSprite(SolidSprite("red", 16, 16, kRed), {0.5f, -0.25f, 0});
    renderer.DrawFrame();
    // This gives left = 234 and top = 125, so the square covers columns 234 to 249 and rows 125 to
    // 140. The world y of -0.25 adds 25 rows because picture rows grow downwards.
    const int left = 192 + 50 - 8, top = 108 + 25 - 8;
    EXPECT_EQ(At(left, top), kRed);
    EXPECT_EQ(At(left + 15, top + 15), kRed);
    EXPECT_EQ(At(left - 1, top), kBlack);
    EXPECT_EQ(At(left + 16, top + 15), kBlack);
    EXPECT_EQ(At(left, top - 1), kBlack);
    EXPECT_EQ(At(left, top + 16), kBlack);
}

TEST_F(RendererDrawTest, UprightSpritesCopyEveryPixelToItsPlace) {
    // Every pixel of the sprite distinct, so a texel landing one pixel off shows. (Split on the
    // other diagonal, the software renderer repeated one column and lost another in half of
    // each sprite.)
    struct Case {
        // Odd sizes are included on purpose: their centre falls in the middle of a pixel, so their
        // edges start out on a half pixel and the rounding is tested too.
        int w, h;
        Vec2 at;  // world position of the centre
        bool flipX, flipY;
    };
    const Case cases[] = {{16, 16, {0, 0}, false, false},
                          {7, 5, {0.31f, -0.2f}, false, false},
                          {16, 16, {-0.5f, 0.25f}, true, false},
                          {9, 12, {1.0f, 0.5f}, false, true}};
    // One camera serves all the cases, and the sprites are moved instead.
    AddCamera({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.flipX ? " flipX" : "")
                                        << (c.flipY ? " flipY" : ""));
        std::vector<Rgba8> px(static_cast<size_t>(c.w) * c.h);
        // Red encodes the column and green the row. The largest value is 10 + 15 * 15 = 235, which
        // still fits in a byte.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                px[static_cast<size_t>(y) * c.w + x] = Rgba8{uint8_t(10 + 15 * x), uint8_t(10 + 15 * y), 200, 255};
        // The name holds only the size, so both 16 x 16 cases use the same one. Their pixels are
        // the same as well, as the flip is set on the component and not in the texture.
        const std::string name = "distinct" + std::to_string(c.w) + "x" + std::to_string(c.h);
        Sprite sprite;
        sprite.name = name;
        sprite.texture = RenderAssets::Shared().AddTexture(name, Texture::FromPixels(c.w, c.h, px));
        sprite.rect = {0, 0, c.w, c.h};
        SpriteRenderer* r = AddSprite(RenderAssets::Shared().AddSprite(sprite), {c.at, 0});
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        renderer.DrawFrame();
        // Half pixels round away from zero, here to the right and down. The 7 x 5 sprite at (0.31,
        // -0.2) starts at 192 + 31 - 3.5 = 219.5, so column 220, and at 108 + 20 - 2.5 = 125.5, so
        // row 126.
        const int left = static_cast<int>(std::round(192 + c.at.x * 100 - c.w * 0.5f));
        const int top = static_cast<int>(std::round(108 - c.at.y * 100 - c.h * 0.5f));
        // Mismatches are counted and checked once, so a shifted sprite gives one failure and not
        // one for each pixel.
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // A flip reads the source from the other end: with a width of 16, picture column 0
                // must show texel column 15.
                const int sx = c.flipX ? c.w - 1 - x : x, sy = c.flipY ? c.h - 1 - y : y;
                wrong += At(left + x, top + y) != px[static_cast<size_t>(sy) * c.w + sx];
            }
        EXPECT_EQ(wrong, 0);
        // The object stays in the world until the test ends, so it is hidden to keep it out of the
        // next case's picture.
        r->gameObject()->SetActive(false);
    }
}

// Camera and sprite share a position, so the 2 x 2 square must land on the middle four pixels,
// columns 191 and 192 and rows 107 and 108. The far corner shows the camera's background instead
// of black.
TEST_F(RendererDrawTest, CameraPositionAndBackgroundMoveTheView) {
    AddCamera({1.0f, 0.5f}, Color::FromRGBA8(10, 20, 30));
    AddSprite(SolidSprite("red", 2, 2, kRed), {1.0f, 0.5f, 0});
    renderer.DrawFrame();
    EXPECT_EQ(At(191, 107), kRed);
    EXPECT_EQ(At(192, 108), kRed);
    EXPECT_EQ(At(0, 0), (Rgba8{10, 20, 30, 255}));
}

// Without a camera the view falls back to the world origin on a black background, the same picture
// as a default AddCamera at (0, 0) gives.
TEST_F(RendererDrawTest, NoCameraShowsTheWorldOriginOnBlack) {
    AddSprite(SolidSprite("red", 2, 2, kRed), {0, 0, 0});
    renderer.DrawFrame();
    EXPECT_EQ(At(192, 108), kRed);
    EXPECT_EQ(At(10, 10), kBlack);
}

// Both squares cover the middle pixel, so its colour tells which one was drawn last. Sorting order
// decides only when z is equal, and creation order only when both are equal.
TEST_F(RendererDrawTest, FartherZDrawsFirstThenSortingOrderThenCreation) {
    struct Case {
        const char* what;
        float zA, zB;
        int orderA, orderB;
        Rgba8 expected;  // A is red, B is green, made in that order
    };
    const Case cases[] = {
        {"B nearer", 0.0f, -1.0f, 0, 0, kGreen},
        {"A nearer", -1.0f, 0.0f, 0, 0, kRed},
        {"A nearer despite order", -1.0f, 0.0f, 0, 5, kRed},
        {"same z, B higher order", 0.0f, 0.0f, 0, 1, kGreen},
        {"same z, A higher order", 0.0f, 0.0f, 3, 1, kRed},
        {"tie: made later on top", 0.0f, 0.0f, 0, 0, kGreen},
    };
    const Sprite* red = SolidSprite("red", 8, 8, kRed);
    const Sprite* green = SolidSprite("green", 8, 8, kGreen);
    for (const Case& c : cases) {
        SpriteRenderer* a = AddSprite(red, {0, 0, c.zA});
        SpriteRenderer* b = AddSprite(green, {0, 0, c.zB});
        a->sortingOrder = c.orderA;
        b->sortingOrder = c.orderB;
        renderer.DrawFrame();
        EXPECT_EQ(At(192, 108), c.expected) << c.what;
        // Destroyed at once, because the next case draws at the same spot with no world frame in
        // between, and a leftover square could cover the new pair.
        world.DestroyImmediate(a->gameObject());
        world.DestroyImmediate(b->gameObject());
    }
}

// Each way of hiding a sprite gets its own place, so a failing probe names its cause: disabled
// component at column 192, inactive object at 242, zero alpha at 142. The null sprite has no
// probe; drawing just has to get past it.
TEST_F(RendererDrawTest, HiddenSpritesDrawNothing) {
    const Sprite* red = SolidSprite("red", 8, 8, kRed);
    SpriteRenderer* disabled = AddSprite(red, {0, 0, 0});
    disabled->SetEnabled(false);
    SpriteRenderer* inactive = AddSprite(red, {0.5f, 0, 0});
    inactive->gameObject()->SetActive(false);
    SpriteRenderer* clear = AddSprite(red, {-0.5f, 0, 0});
    clear->color.a = 0;
    AddSprite(nullptr, {1, 0, 0});
    renderer.DrawFrame();
    EXPECT_EQ(At(192, 108), kBlack);
    EXPECT_EQ(At(242, 108), kBlack);
    EXPECT_EQ(At(142, 108), kBlack);
}

// One sprite goes through every change, and each step resets what the one before it set. Upright,
// the 8 x 4 sprite covers columns 188 to 195 and rows 106 to 109; after a quarter turn it covers
// columns 190 to 193 and rows 104 to 111. The probes sit near the ends of the long side.
TEST_F(RendererDrawTest, TintFlipAndRotation) {
    // Left half red, right half blue.
    std::vector<Rgba8> px(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) px[y * 8 + x] = x < 4 ? kRed : kBlue;
    const Texture* t = RenderAssets::Shared().AddTexture("halves", Texture::FromPixels(8, 4, px));
    Sprite s;
    s.name = "halves";
    s.texture = t;
    s.rect = {0, 0, 8, 4};
    const Sprite* halves = RenderAssets::Shared().AddSprite(s);

    SpriteRenderer* r = AddSprite(halves, {0, 0, 0});
    renderer.DrawFrame();
    EXPECT_EQ(At(188, 107), kRed);
    EXPECT_EQ(At(195, 107), kBlue);

    r->flipX = true;
    renderer.DrawFrame();
    EXPECT_EQ(At(188, 107), kBlue);
    EXPECT_EQ(At(195, 107), kRed);

    r->flipX = false;
    // Half of 255 is 127.5, so the probe accepts 128 give or take 2 for rounding in the colour
    // multiply. Green stays exactly 0 because the texel has none.
    r->color = Color(1, 1, 1, 1) * Color(0.5f, 0.5f, 0.5f, 1);
    renderer.DrawFrame();
    Rgba8 dim = At(188, 107);
    EXPECT_NEAR(dim.r, 128, 2);
    EXPECT_EQ(dim.g, 0);

    // A quarter turn counter-clockwise: the red (left) half ends up at the bottom.
    r->color = Color::White();
    r->gameObject()->transform().SetRotationZ(90);
    renderer.DrawFrame();
    EXPECT_EQ(At(191, 110), kRed);
    EXPECT_EQ(At(191, 105), kBlue);

    // The other quarter turn, a half turn, and a turn of a mirrored sprite.
    r->gameObject()->transform().SetRotationZ(-90);
    renderer.DrawFrame();
    EXPECT_EQ(At(191, 105), kRed);
    EXPECT_EQ(At(191, 110), kBlue);
    // A half turn swaps the ends just as flipX does, so the probes go back to the upright
    // positions.
    r->gameObject()->transform().SetRotationZ(180);
    renderer.DrawFrame();
    EXPECT_EQ(At(188, 107), kBlue);
    EXPECT_EQ(At(195, 107), kRed);
    // The flip has to act before the rotation: blue moves to the left half, and the
    // counter-clockwise turn carries that half to the bottom. Mirroring left to right after the
    // turn would leave red there.
    r->flipX = true;
    r->gameObject()->transform().SetRotationZ(90);
    renderer.DrawFrame();
    EXPECT_EQ(At(191, 105), kRed);
    EXPECT_EQ(At(191, 110), kBlue);

    // Mirrored by a negative scale instead of the flag, upright and turned.
    r->flipX = false;
    r->gameObject()->transform().SetRotationZ(0);
    r->gameObject()->transform().localScale = {-1, 1, 1};
    renderer.DrawFrame();
    EXPECT_EQ(At(188, 107), kBlue);
    EXPECT_EQ(At(195, 107), kRed);
    // Mirrored top to bottom, then a quarter turn: the halves land as in the plain turn.
    r->gameObject()->transform().localScale = {1, -1, 1};
    // The scale also acts before the rotation. Mirroring top to bottom leaves red on the left, and
    // the turn takes it to the bottom; in the opposite order red would end up at the top.
    r->gameObject()->transform().SetRotationZ(90);
    renderer.DrawFrame();
    EXPECT_EQ(At(191, 110), kRed);
    EXPECT_EQ(At(191, 105), kBlue);
}

// Checks the beam's extent in world space, then in local space, then with a glow around it.
TEST_F(RendererDrawTest, LineRendererCoversItsSegment) {
    GameObject* o = world.CreateObject("laser");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-1.0f, 0.5f, 0});
    line->SetPosition(1, {1.0f, 0.5f, 0});
    line->startWidth = line->endWidth = 0.04f;  // 4 pixels
    line->startColor = line->endColor = Color(0, 1, 0, 1);
    renderer.DrawFrame();
    // y = 0.5 is 50 px above the middle: rows 56..59, columns 92..291.
    EXPECT_EQ(At(192, 57), kGreen);
    // Rows 56 and 59 are the first and last of the beam. The black probes keep some distance from
    // its edges, so this test does not pin down the exact border pixels.
    EXPECT_EQ(At(100, 56), kGreen);
    EXPECT_EQ(At(280, 59), kGreen);
    EXPECT_EQ(At(192, 53), kBlack);
    EXPECT_EQ(At(192, 62), kBlack);
    EXPECT_EQ(At(80, 57), kBlack);
    EXPECT_EQ(At(300, 57), kBlack);

    // Local points follow the object.
    line->useWorldSpace = false;
    // The points are now offsets from the object: 0.5 - 1.0 = -0.5, which is 50 pixels below the
    // middle, so the beam covers rows 156 to 159 and leaves its old place black.
    o->transform().SetPosition(Vec3{0, -1.0f, 0});
    renderer.DrawFrame();
    EXPECT_EQ(At(192, 157), kGreen);
    EXPECT_EQ(At(192, 57), kBlack);

    // A glow widens the beam with faint light.
    line->glowWidth = 0.03f;
    renderer.DrawFrame();
    // Row 154 is two rows above the beam. The red channel is what gives the glow away, since the
    // beam itself is pure green.
    Rgba8 glow = At(192, 154);
    EXPECT_GT(glow.r, 0);
    EXPECT_LT(glow.r, 255);
    EXPECT_EQ(At(192, 157), kGreen);
}

// The three lines lie on the same segment and are created out of order, so the middle pixel shows
// the highest sorting order and not the latest creation.
TEST_F(RendererDrawTest, LinesDrawInAscendingSortingOrder) {
    auto makeLine = [&](Color c, int order) {
        auto* l = world.CreateObject("line")->AddComponent<LineRenderer>();
        l->SetPositions(std::vector<Vec3>{{-1, 0, 0}, {1, 0, 0}});
        l->startColor = l->endColor = c;
        l->sortingOrder = order;
        return l;
    };
    makeLine(Color(1, 0, 0, 1), 5);
    LineRenderer* blue = makeLine(Color(0, 0, 1, 1), -2);
    makeLine(Color(0, 1, 0, 1), 1);
    renderer.DrawFrame();
    EXPECT_EQ(At(192, 108), kRed);
    // Changing the order on a live line must count in the next picture, without creating the line
    // again.
    blue->sortingOrder = 9;
    renderer.DrawFrame();
    EXPECT_EQ(At(192, 108), kBlue);
}

// The object's 0.2 and the particle's local 0.1 add up to 0.3, hence column 222 and row 98. A size
// of 0.01 is one pixel, so all four direct neighbours must stay black.
TEST_F(RendererDrawTest, ParticlesDrawAsPixels) {
    GameObject* o = world.CreateObject("burst");
    o->transform().SetPosition(Vec3{0.2f, 0, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    Particle p;
    p.position = {0.1f, 0.1f, 0};  // local: 30 px right of and 10 px above the middle
    p.size = 0.01f;
    p.color = Color(1, 0, 0, 1);
    p.lifetime = p.remaining = 1;
    ASSERT_TRUE(ps->Emit(p));
    renderer.DrawFrame();
    EXPECT_EQ(At(222, 98), kRed);
    EXPECT_EQ(At(221, 98), kBlack);
    EXPECT_EQ(At(223, 98), kBlack);
    EXPECT_EQ(At(222, 97), kBlack);
    EXPECT_EQ(At(222, 99), kBlack);
}

// Lines and particles draw above ordinary sprites, and a sprite goes on top of them once its
// sorting order reaches kCoverSortingOrder. The two halves test one below that value and the value
// itself, so the limit is inclusive.
TEST_F(RendererDrawTest, CoverSpritesHideLinesAndParticlesOthersDoNot) {
    auto* line = world.CreateObject("laser")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vec3>{{-1, 0.5f, 0}, {1, 0.5f, 0}});
    line->startWidth = line->endWidth = 0.04f;
    line->startColor = line->endColor = Color(0, 1, 0, 1);
    auto* ps = world.CreateObject("burst")->AddComponent<ParticleSystem>();
    Particle p;
    p.size = 0.01f;
    p.color = Color(0, 1, 0, 1);
    p.lifetime = p.remaining = 1;
    ASSERT_TRUE(ps->Emit(p));
    // 384 x 216 is the whole picture, so the sprite lies over both the line at row 57 and the
    // particle in the middle.
    SpriteRenderer* wipe = AddSprite(SolidSprite("red", 384, 216, kRed), {0, 0, 0});

    wipe->sortingOrder = Renderer::kCoverSortingOrder - 1;  // an ordinary sprite: under both
    renderer.DrawFrame();
    EXPECT_EQ(At(192, 57), kGreen);
    EXPECT_EQ(At(192, 108), kGreen);

    wipe->sortingOrder = Renderer::kCoverSortingOrder;  // a full-screen wipe covers everything
    renderer.DrawFrame();
    EXPECT_EQ(At(192, 57), kRed);
    EXPECT_EQ(At(192, 108), kRed);
}

TEST_F(RendererDrawTest, OverlayPaintersDrawInOrderOverTheWorld) {
    AddSprite(SolidSprite("red", 32, 32, kRed), {0, 0, 0});
    // The painters capture this by reference and the second stays registered, so no picture may be
    // drawn after the test body ends.
    std::vector<int> calls;
    // Registered first but with the higher order, so it must run last and put its blue square over
    // the green bar.
    renderer.AddOverlayPainter(
        [&](Renderer& r) {
            calls.push_back(2);
            r.FillRect({190, 100, 4, 4}, Color(0, 0, 1, 1));
        },
        10);
    int first = renderer.AddOverlayPainter(
        [&](Renderer& r) {
            calls.push_back(1);
            r.FillRect({180, 100, 20, 4}, Color(0, 1, 0, 1));
        },
        0);
    // The red sprite covers columns 176 to 207 and rows 92 to 123, so both painted shapes lie
    // inside it and (192, 110) shows it untouched below them.
    renderer.DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(At(181, 101), kGreen);
    EXPECT_EQ(At(191, 101), kBlue);
    EXPECT_EQ(At(192, 110), kRed);

    // Removal goes by the id that AddOverlayPainter returned. The green bar's place then shows the
    // sprite again.
    renderer.RemoveOverlayPainter(first);
    calls.clear();
    renderer.DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_EQ(At(181, 101), kRed);
}

// Overlay rectangles are x, y, width and height in picture pixels from the top left corner, with
// no camera or world scale involved.
TEST_F(RendererDrawTest, UiDrawCallsLandInReferencePixels) {
    const Sprite* green = SolidSprite("green", 4, 4, kGreen);
    renderer.AddOverlayPainter([&](Renderer& r) {
        r.DrawSprite(green, {10, 20, 8, 8});  // stretched to 8 x 8
        r.DrawRectOutline({100, 100, 10, 10}, Color(1, 1, 1, 1), 1);
        // The clip leaves columns 300 to 304 of a bar that spans 290 to 319, so 299 and 306 stay
        // black. It is cleared afterwards so that it does not cut later drawing.
        r.SetClip({300, 0, 5, 216});
        r.FillRect({290, 10, 30, 5}, Color(1, 0, 0, 1));
        r.ClearClip();
    });
    renderer.DrawFrame();
    EXPECT_EQ(At(10, 20), kGreen);
    EXPECT_EQ(At(17, 27), kGreen);
    EXPECT_EQ(At(18, 27), kBlack);
    EXPECT_EQ(At(100, 100), kWhite);
    EXPECT_EQ(At(109, 105), kWhite);
    EXPECT_EQ(At(105, 105), kBlack);
    EXPECT_EQ(At(299, 12), kBlack);
    EXPECT_EQ(At(302, 12), kRed);
    EXPECT_EQ(At(306, 12), kBlack);
}

// Both probes lie three columns to the right of their square's last column, 195 and 95. Reading
// them before and after SetBloom shows that the glow comes from bloom, and only around the bright
// square.
TEST_F(RendererDrawTest, BloomBrightensAroundBrightPixelsOnly) {
    AddSprite(SolidSprite("white", 8, 8, kWhite), {0, 0, 0});
    AddSprite(SolidSprite("dim", 8, 8, Rgba8{60, 60, 60, 255}), {-1, 0, 0});
    renderer.DrawFrame();
    Rgba8 beside = At(198, 108), besideDim = At(98, 108);
    EXPECT_EQ(beside, kBlack);
    renderer.SetBloom(true);
    renderer.DrawFrame();
    EXPECT_GT(At(198, 108).r, 0) << "glow next to the white square";
    EXPECT_EQ(At(98, 108), besideDim) << "dark grey does not bloom";
    EXPECT_EQ(At(0, 0), kBlack);
}

TEST_F(RendererDrawTest, BloomInAWindowMatchesTheHeadlessPicture) {
    // Headless the glow is added straight into the picture surface; a window reads the picture
    // back and adds the glow through the renderer. The dummy video driver gives a window with
    // the software renderer, so both ways run here on the same picture.
    Renderer windowed;
    std::string error;
    if (!windowed.Init(true, "bloom", 1, &error)) GTEST_SKIP() << "no window available: " << error;
    AddSprite(SolidSprite("white", 8, 8, kWhite), {0, 0, 0});
    AddSprite(SolidSprite("cyan", 40, 1, Rgba8{40, 236, 242, 255}), {0.5f, 0.5f, 0});
    AddSprite(SolidSprite("magenta", 3, 3, Rgba8{255, 0, 200, 255}), {-0.7f, -0.3f, 0});
    std::vector<Rgba8> drawn, inPlace, stretched;
    renderer.DrawFrame();
    ASSERT_TRUE(renderer.ReadPixels(drawn));
    // Both renderers draw the same scene with bloom on, while the picture kept in drawn has none
    // and serves as the baseline.
    for (Renderer* r : {&renderer, &windowed}) {
        r->SetBloom(true);
        r->DrawFrame();
    }
    ASSERT_TRUE(renderer.ReadPixels(inPlace));
    ASSERT_TRUE(windowed.ReadPixels(stretched));
    int glowing = 0, worst = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Counts the pixels that bloom changed, because two pictures without any glow would also
        // match each other.
        glowing += inPlace[i] != drawn[i];
        // Alpha is left out of the comparison. The worst difference over all pixels may be 2
        // steps, which allows for rounding on the two paths.
        for (auto channel : {&Rgba8::r, &Rgba8::g, &Rgba8::b})
            worst = std::max(worst, std::abs(int(inPlace[i].*channel) - int(stretched[i].*channel)));
    }
    EXPECT_GT(glowing, 100) << "the glow is there";
    EXPECT_LE(worst, 2) << "both ways show the same glow";
    windowed.Shutdown();
}

// The file is loaded twice: through SDL_image for its real size and through Texture for its
// pixels. At scale 2 the picture's pixel (192, 108) is found at (384, 216).
TEST_F(RendererDrawTest, ScreenshotWritesPngOfThePicture) {
    AddSprite(SolidSprite("red", 16, 16, kRed), {0, 0, 0});
    renderer.DrawFrame();
    fs::path folder = ScratchFolder("shots");
    for (int scale : {1, 2}) {
        fs::path file = folder / ("shot" + std::to_string(scale) + ".png");
        std::string error;
        ASSERT_TRUE(renderer.Screenshot(file.string(), scale, &error)) << error;
        SDL_Surface* s = IMG_Load(file.string().c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 384 * scale);
        EXPECT_EQ(s->h, 216 * scale);
        SDL_FreeSurface(s);
        auto loaded = Texture::LoadFile(file.string());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetPixel(192 * scale, 108 * scale), kRed);
        EXPECT_EQ(loaded->GetPixel(0, 0), kBlack);
    }
    std::string error;
    // Screenshot does not create missing folders; it returns false and names the file in the
    // error.
    EXPECT_FALSE(renderer.Screenshot((folder / "no/such/dir/x.png").string(), 1, &error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
    fs::remove_all(folder);
}

// The world calls the renderer only when RunFrame is told to render. A request stays pending until
// a picture is drawn and is then used up, which the counter and PictureWanted show together.
TEST_F(RendererDrawTest, WorldRenderDrawsThroughTheFrameLoop) {
    AddSprite(SolidSprite("red", 4, 4, kRed), {0, 0, 0});
    EXPECT_FALSE(renderer.PictureWanted());
    world.RunFrame(1.0f / 60, false);
    EXPECT_EQ(renderer.PicturesDrawn(), 0u);
    renderer.RequestPicture();
    EXPECT_TRUE(renderer.PictureWanted());
    world.RunFrame(1.0f / 60, renderer.PictureWanted());
    EXPECT_EQ(renderer.PicturesDrawn(), 1u);
    EXPECT_FALSE(renderer.PictureWanted());
    EXPECT_EQ(At(192, 108), kRed);
}

// Uses no fixture, because the fixture's own renderer would already be the current one and the
// first check needs none.
TEST(RendererLifeTest, CurrentFollowsInitAndShutdown) {
    EXPECT_EQ(Renderer::Current(), nullptr);
    {
        // The inner scope makes the destructor run after an explicit Shutdown, so that order is
        // exercised as well.
        Renderer r;
        ASSERT_TRUE(r.Init(false));
        EXPECT_EQ(Renderer::Current(), &r);
        EXPECT_FALSE(r.IsWindowed());
        r.Shutdown();
        EXPECT_EQ(Renderer::Current(), nullptr);
        EXPECT_FALSE(r.IsInitialised());
        // Drawing without a back end is harmless.
        r.DrawFrame();
        r.FillRect({0, 0, 4, 4}, Color::White());
        EXPECT_FALSE(r.Screenshot("/tmp/never.png"));
    }
}

}  // namespace
}  // namespace eng::test
