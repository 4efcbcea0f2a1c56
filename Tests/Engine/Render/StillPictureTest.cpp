// A window picture made of the same calls as the last is neither rendered nor shown again; any
// change that shows must still reach the window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "Engine/Data/SceneLoader.h"
#include "RenderTestSupport.h"

namespace eng::test {
namespace {

/// A window renderer (SDL's dummy driver in the tests) painting a red square over a texture.
class StillPictureTest : public ::testing::Test {
protected:
    // A skip here also skips the test body, so the tests can rely on a working window. The painter
    // reads the fixture's fields each time it runs, which lets a test change the picture by
    // setting a field before the next OnRender.
    void SetUp() override {
        std::string error;
        if (!renderer.Init(true, "still picture test", 2, &error)) GTEST_SKIP() << "no window available: " << error;
        texture = Texture::FromPixels(4, 4, Solid(4, 4, kGreen), "patch");
        renderer.AddOverlayPainter([this](Renderer& r) {
            // The clip applies to the square alone; left in place it would also cut away the
            // texture patch at (20, 20).
            if (clipped) r.SetClip({0, 0, 8, 8});
            r.FillRect({square, 0, 10, 10}, Color(1, 0, 0, 1));
            if (clipped) r.ClearClip();
            r.DrawTexture(texture.get(), {0, 0, 4, 4}, {20, 20, 4, 4});
        });
    }

public:  // the table's changes reach in
    // Members are destroyed in reverse order, so the renderer, declared last, goes before the
    // texture and fields its painter uses.
    std::unique_ptr<Texture> texture;
    float square = 0;
    bool clipped = false;
    Renderer renderer;
};

// PicturesDrawn counts every OnRender, while PicturesRendered and PicturesShown count only the
// work really done. Five equal pictures therefore give 5, 1 and 1.
TEST_F(StillPictureTest, AStillPictureIsRenderedAndShownOnce) {
    for (int i = 0; i < 5; ++i) renderer.OnRender();
    EXPECT_EQ(renderer.PicturesDrawn(), 5u);
    EXPECT_EQ(renderer.PicturesRendered(), 1u);
    EXPECT_EQ(renderer.PicturesShown(), 1u);
    EXPECT_EQ(renderer.ReadPixel(5, 5), kRed) << "the target keeps the picture";
    EXPECT_EQ(renderer.ReadPixel(21, 21), kGreen);
}

// Each case must cost exactly one more render and one more show, and the picture after it none.
TEST_F(StillPictureTest, EveryChangeThatShowsIsRenderedAndShown) {
    struct Case {
        const char* change;
        std::function<void(StillPictureTest&)> apply;
        int x, y;  // a pixel that shows the change (the cases build on each other)
        Rgba8 expected;
    };
    const Case cases[] = {
        {"the square moves", [](StillPictureTest& t) { t.square = 30; }, 35, 5, kRed},
        {"a clip cuts the square off", [](StillPictureTest& t) { t.clipped = true; }, 35, 5, kBlack},
        {"the texture's pixels change",
         [](StillPictureTest& t) {
             // The draw calls stay the same as before here, so the comparison has to notice the
             // texture's new pixels, which MarkDirty announces.
             for (Rgba8& p : t.texture->MutablePixels()) p = kBlue;
             t.texture->MarkDirty();
         },
         21, 21, kBlue},
        {"the window asks for its picture again", [](StillPictureTest& t) { t.renderer.InvalidateWindow(); }, 21, 21,
         kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Rendering twice first makes sure the picture is still, so the counts taken next can grow
        // only through the change.
        renderer.OnRender();
        renderer.OnRender();
        const uint64_t rendered = renderer.PicturesRendered(), shown = renderer.PicturesShown();
        c.apply(*this);
        renderer.OnRender();
        EXPECT_EQ(renderer.PicturesRendered(), rendered + 1);
        EXPECT_EQ(renderer.PicturesShown(), shown + 1);
        EXPECT_EQ(renderer.ReadPixel(c.x, c.y), c.expected);
        renderer.OnRender();
        EXPECT_EQ(renderer.PicturesRendered(), rendered + 1) << "and then still again";
    }
}

// The second OnRender makes the same calls as the first, but the target no longer holds their
// result. Skipping it would leave the blue square, so it has to render and show again.
TEST_F(StillPictureTest, DrawingStraightIntoTheTargetIsNotMistakenForTheKeptPicture) {
    renderer.OnRender();
    renderer.FillRect({0, 0, 10, 10}, Color(0, 0, 1, 1));  // outside a picture: drawn at once
    EXPECT_EQ(renderer.ReadPixel(5, 5), kBlue);
    renderer.OnRender();
    EXPECT_EQ(renderer.ReadPixel(5, 5), kRed);
    EXPECT_EQ(renderer.PicturesShown(), 2u);
}

// At scale 3 each picture row fills three window rows, and the third of them is darkened: rows 2,
// 5, 302 and so on up to 647, the last of 216 * 3 = 648. Noise, static and vignette are set to 0
// so that nothing else changes the white background.
TEST(WindowScanlinesTest, TheLastRowOfEveryPictureRowIsDarkened) {
    World world;
    Renderer renderer;
    std::string error;
    if (!renderer.Init(true, "scanline test", 3, &error)) GTEST_SKIP() << "no window available: " << error;
    world.AddSystem(&renderer);
    Scene* scene = world.CreateScene("Test");
    ASSERT_TRUE(SceneLoader::BuildFromText(*scene, R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera2D", "background": "#ffffff"},
        {"type": "CrtOverlay", "scanlineStrength": 0.3, "noiseStrength": 0, "staticChance": 0, "vignetteStrength": 0}]}]})",
                                           "Test.scene.json", error))
        << error;
    renderer.OnRender();
    const Letterbox box = renderer.CurrentLetterbox();
    // The row numbers below hold only for this scale, and a smaller box would make them run past
    // the end of the column.
    ASSERT_EQ(box.scale, 3);
    SDL_Renderer* sdl = renderer.SdlRenderer();
    // A null target selects the window itself. The scanlines are checked there, not in the
    // renderer's own picture.
    SDL_SetRenderTarget(sdl, nullptr);
    std::vector<Rgba8> column(static_cast<size_t>(box.h));
    const SDL_Rect strip{box.x + box.w / 2, box.y, 1, box.h};
    // The strip is one pixel wide, so a row takes 4 bytes and the pitch is 4.
    ASSERT_EQ(SDL_RenderReadPixels(sdl, &strip, SDL_PIXELFORMAT_RGBA32, column.data(), 4), 0) << SDL_GetError();
    for (int y : {0, 1, 3, 4, 300, 301}) EXPECT_EQ(column[y].g, 255) << "window row " << y;
    // A strength of 0.3 leaves 0.7 of 255, which is 178.5, so about 179.
    for (int y : {2, 5, 302, 647}) EXPECT_NEAR(column[y].g, 179, 2) << "window row " << y;
    // The renderer is declared after the world and so destroyed first; it is taken out of the
    // world while it still exists.
    world.RemoveSystem(&renderer);
}

// Compares two ways to the same picture: the frame loop's, which may lay new grain over a kept
// picture, and a full redraw forced by InvalidateWindow. They must agree in every pixel.
TEST(WindowGrainTest, GrainOverTheKeptPictureMatchesAWholeRedraw) {
    World world;
    Renderer renderer;
    std::string error;
    if (!renderer.Init(true, "grain test", 2, &error)) GTEST_SKIP() << "no window available: " << error;
    renderer.SetBloom(true);
    world.AddSystem(&renderer);
    Scene* scene = world.CreateScene("Test");
    ASSERT_TRUE(SceneLoader::BuildFromText(*scene, R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera2D", "background": "#406080"},
        {"type": "CrtOverlay", "noiseStrength": 0.5, "staticChance": 0.5, "vignetteStrength": 0.3}]}]})",
                                           "Test.scene.json", error))
        << error;
    renderer.AddOverlayPainter([](Renderer& r) { r.FillRect({100, 50, 40, 20}, Color(1, 1, 0.8f, 1)); });
    for (int step = 0; step < 12; ++step) {
        world.RunFrame(1.0f / 60, true);
        std::vector<Rgba8> kept, whole;
        ASSERT_TRUE(renderer.ReadPixels(kept));
        renderer.InvalidateWindow();
        // No world frame runs between the two reads, so both pictures belong to the same step.
        renderer.DrawFrame();
        ASSERT_TRUE(renderer.ReadPixels(whole));
        EXPECT_TRUE(kept == whole) << "step " << world.FrameCount();
    }
    // Rendering twice in each of the 12 steps would give 24, so a lower count proves that the kept
    // picture was really used.
    EXPECT_LT(renderer.PicturesRendered(), 12u + 12u) << "some steps kept their picture";
    world.RemoveSystem(&renderer);
}

class CrtGrainTest : public RenderFixture {};

// Static and vignette are off and the background is plain grey, so a difference between two
// pictures can come only from the grain.
TEST_F(CrtGrainTest, TheGrainHoldsForAFewStepsThenMoves) {
    std::string error;
    Scene* scene = world.CreateScene("Test");
    ASSERT_TRUE(SceneLoader::BuildFromText(*scene, R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera2D", "background": "#808080"},
        {"type": "CrtOverlay", "noiseStrength": 0.5, "staticChance": 0, "vignetteStrength": 0}]}]})",
                                           "Test.scene.json", error))
        << error;
    std::vector<std::vector<Rgba8>> pictures;
    for (int step = 0; step < 12; ++step) {
        world.RunFrame(1.0f / 60, true);
        ASSERT_TRUE(renderer.ReadPixels(pictures.emplace_back()));
    }
    // At 60 fps the grain moves every fifth step: steps 1 to 4, 5 to 9 and 10 on share theirs.
    constexpr uint64_t kGrainSteps = 5;
    // The last picture belongs to the current frame count, and the first of the 12 was drawn 11
    // frames earlier.
    const uint64_t first = world.FrameCount() - 11;
    for (size_t i = 1; i < pictures.size(); ++i) {
        // Integer division puts frames into blocks of five: 3 and 4 both give 0 and must match,
        // while 4 and 5 give 0 and 1 and must differ.
        const bool sameBlock = (first + i) / kGrainSteps == (first + i - 1) / kGrainSteps;
        EXPECT_EQ(pictures[i] == pictures[i - 1], sameBlock) << "step " << first + i;
    }
}

}  // namespace
}  // namespace eng::test
