// Render components set up from scene files, the way the game's content reaches them.
#include <gtest/gtest.h>

#include "Engine/Data/SceneLoader.h"
#include "Engine/Render/Camera2D.h"
#include "Engine/Render/CrtOverlay.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderTestSupport.h"

namespace eng::test {
namespace {

// Adds an asset folder holding one red 4 x 4 sprite to the render fixture. Scene files name their
// sprites, and those names are looked up in RenderAssets::Shared(), so the tests must point that
// shared object at the folder before they load anything.
class RenderSceneTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        root = ScratchFolder("assets");
        RenderAssets::Shared().SetRoot(root);
        ASSERT_TRUE(WritePng(root / "Art" / "ship.png", 4, 4, Solid(4, 4, kRed)));
    }
    void TearDown() override {
        RenderFixture::TearDown();
        // The shared assets outlive the test, so their root is cleared before the folder it names
        // is removed.
        RenderAssets::Shared().SetRoot({});
        fs::remove_all(root);
    }
    // Builds the text into a new scene of the fixture's world and returns false with the reason in
    // error when it is refused. A test that calls this repeatedly gets another scene each time.
    bool Load(const std::string& text, std::string& error) {
        Scene* scene = world.CreateScene("Test");
        return SceneLoader::BuildFromText(*scene, text, "Test.scene.json", error);
    }
    fs::path root;
};

TEST_F(RenderSceneTest, ComponentsReadTheirFieldsAndSpritesByName) {
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Camera", "position": [0, 0, -10], "components": [
            {"type": "Camera2D", "background": "#102030"}, {"type": "CrtOverlay", "noiseStrength": 0}]},
        {"name": "Ship", "position": [0.5, 0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "ship", "color": [1, 1, 1, 0.5], "sortingOrder": 3, "flipX": true}]},
        {"name": "Laser", "components": [
            {"type": "LineRenderer", "points": [[0, 0], [1, 0]], "startWidth": 0.01, "additive": true}]},
        {"name": "Sparks", "components": [
            {"type": "ParticleSystem", "simulationSpeed": 0.5,
             "emitter": {"rate": 0, "bursts": [{"count": 12}], "blend": "additive", "maxParticles": 64}}]}
    ]})",
                     error))
        << error;

    auto* sprite = world.Find("Ship")->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // Pointer equality holds because a sprite name gives the same object on every lookup.
    EXPECT_EQ(sprite->sprite, RenderAssets::Shared().GetSprite("ship"));
    EXPECT_EQ(sprite->color.a, 0.5f);
    EXPECT_EQ(sprite->sortingOrder, 3);
    EXPECT_TRUE(sprite->flipX);
    auto* camera = world.Find("Camera")->GetComponent<Camera2D>();
    EXPECT_EQ(camera->background, Color::FromRGBA8(0x10, 0x20, 0x30));
    // The scene file marks neither as current: loading the components is enough for Main() and
    // Active() to find them.
    EXPECT_EQ(Camera2D::Main(), camera);
    EXPECT_EQ(CrtOverlay::Active(), world.Find("Camera")->GetComponent<CrtOverlay>());
    auto* line = world.Find("Laser")->GetComponent<LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 2);
    // Points given as two numbers get z = 0.
    EXPECT_EQ(line->GetPosition(1), (Vec3{1, 0, 0}));
    EXPECT_TRUE(line->additive);
    auto* sparks = world.Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks->simulationSpeed, 0.5f);
    EXPECT_EQ(sparks->settings.blend, BlendMode::Additive);
    // One frame both starts the components and draws. The burst gives no time and so fires at 0,
    // and its 12 particles stay under the cap of 64.
    world.RunFrame(1.0f / 60, true);
    EXPECT_EQ(sparks->ParticleCount(), 12) << "played on start, burst at time 0";
    EXPECT_EQ(renderer.PicturesDrawn(), 1u);
}

TEST_F(RenderSceneTest, BadRenderFieldsFailTheLoadWithTheReason) {
    struct Case {
        const char* component;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "sprite": "no_such_sprite"})", "no sprite named 'no_such_sprite'"},
        {R"({"type": "SpriteRenderer", "sprite": 7})", "a sprite name"},
        {R"({"type": "ParticleSystem", "emitter": {"rate": "fast"}})", "\"rate\""},
        {R"({"type": "LineRenderer", "points": [[0]]})", "points"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The component text is spliced into a scene with one object, and the tail closes the
        // component list, the object, the object list and the whole.
        EXPECT_FALSE(
            Load(std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}", error))
            << c.component;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.component << " -> " << error;
    }
}

// Noise and static are set to 0 so that the vignette alone changes the white background and the
// result is the same on every run. The centre must stay exactly white, while the corner has only
// an upper bound, leaving room to adjust the falloff.
TEST_F(RenderSceneTest, CrtOverlayDarkensTheCornersOnly) {
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera2D", "background": "#ffffff"},
        {"type": "CrtOverlay", "noiseStrength": 0, "staticChance": 0, "vignetteStrength": 0.8}]}]})",
                     error))
        << error;
    renderer.DrawFrame();
    EXPECT_EQ(renderer.ReadPixel(192, 108), kWhite);
    EXPECT_LT(renderer.ReadPixel(0, 0).r, 200);
}

TEST(WindowedRendererTest, DummyWindowScalesAndMapsPointer) {
    Renderer r;
    std::string error;
    // A machine that can't open a window skips the test rather than failing it.
    if (!r.Init(true, "render test", 2, &error)) GTEST_SKIP() << "no window available: " << error;
    EXPECT_TRUE(r.IsWindowed());
    EXPECT_TRUE(r.PictureWanted());
    Letterbox box = r.CurrentLetterbox();
    EXPECT_EQ(box.scale, 2);
    // The bars' offset comes off first, then the factor divides: (20, 40) / 2 = (10, 20).
    EXPECT_EQ(r.WindowToReference(box.x + 20.0f, box.y + 40.0f), (Vec2{10, 20}));
    r.SetVSync(false);
    EXPECT_FALSE(r.VSync());
    // Overlay painters work in picture pixels, not window pixels, so the pixel read at (5, 5)
    // below lies inside this 10 x 10 square at whatever factor the window has.
    r.AddOverlayPainter([](Renderer& rr) { rr.FillRect({0, 0, 10, 10}, Color(0, 0, 1, 1)); });
    r.OnRender();  // draws and presents
    EXPECT_EQ(r.ReadPixel(5, 5), kBlue);
    fs::path folder = ScratchFolder("shot");
    // A factor of 0 stands for the window's own, here 2, so the 384-pixel picture is saved 768
    // wide.
    ASSERT_TRUE(r.Screenshot((folder / "w.png").string(), 0, &error)) << error;
    auto shot = Texture::LoadFile((folder / "w.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 768) << "the window's factor";
    fs::remove_all(folder);
    r.ToggleFullscreen();  // harmless whatever the driver makes of it
    r.Shutdown();
}

}  // namespace
}  // namespace eng::test
