// The engine as Engine::Create sets it up: what the definition switches, and the order things
// go away in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/App/Engine.h"
#include "Engine/Core/Component.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIGraphic.h"
#include "Engine/UI/UIRect.h"

namespace eng {
namespace {

// Can return null: a failed EXPECT records the error but does not stop the test, and ASSERT cannot
// be used in a function that returns a value. Callers therefore assert on the result before using
// it.
std::unique_ptr<Engine> StartHeadless(EngineDef def = DefaultEngineDef()) {
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Create(def, error);
    EXPECT_NE(engine, nullptr) << error;
    return engine;
}

TEST(Engine, TheDefaultsRunHeadlessAndSilent) {
    const EngineDef def = DefaultEngineDef();
    EXPECT_FALSE(def.window);
    EXPECT_FALSE(def.sound);
    std::unique_ptr<Engine> engine = StartHeadless(def);
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->renderer.IsWindowed());
    EXPECT_NE(engine->audio.Recorder(), nullptr) << "silent audio records what plays";
    EXPECT_EQ(Renderer::Current(), &engine->renderer);
    EXPECT_EQ(InputSystem::Current(), &engine->input);
}

/// Says, when its object goes, whether the engine's systems were still there.
class SystemsWitness : public Component {
public:
    // Writes through `sawSystems`, which must be set before the object goes and must point to
    // something that outlives the engine.
    void OnDestroy() override {
        *sawSystems =
            Renderer::Current() != nullptr && InputSystem::Current() != nullptr && PhysicsSystem::Current() != nullptr;
    }
    bool* sawSystems = nullptr;
};

TEST(Engine, ComponentsGoBeforeTheSystemsTheyUse) {
    std::unique_ptr<Engine> engine = StartHeadless();
    ASSERT_NE(engine, nullptr);
    // Starts false, so the test also fails if OnDestroy is never called.
    bool sawSystems = false;
    engine->world().CreateObject("Witness")->AddComponent<SystemsWitness>()->sawSystems = &sawSystems;
    engine.reset();
    EXPECT_TRUE(sawSystems);
}

TEST(Engine, TheUiDrawsIntoThePictureWhenTheDefinitionSaysSo) {
    for (const bool uiInPicture : {true, false}) {
        SCOPED_TRACE(uiInPicture ? "UI in the picture" : "UI left out");
        EngineDef def = DefaultEngineDef();
        def.uiInPicture = uiInPicture;
        std::unique_ptr<Engine> engine = StartHeadless(def);
        ASSERT_NE(engine, nullptr);
        World& world = engine->world();
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = world.CreateObject("Panel");
        panel->transform().SetParent(canvas, false);
        auto* rect = panel->AddComponent<UIRect>();
        // Anchor and pivot are both the top-left corner, in y-up layout terms. The offset (10,
        // -20) then moves the panel 10 right and 20 down, so it covers x 10 to 40 and y 20 to 30
        // in the picture.
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        rect->anchoredPosition = {10, -20};
        rect->size = {30, 10};
        panel->AddComponent<UIImage>()->color = {1, 0, 0, 1};

        // Asked for before the frame runs, since the pixel read below comes from that frame.
        engine->renderer.RequestPicture();
        world.RunFrame(1.0f / 60.0f, true);
        // (15, 25) lies inside the panel: full red is required with the UI in the picture and must
        // be absent without it.
        EXPECT_EQ(engine->renderer.ReadPixel(15, 25).r == 255, uiInPicture);
    }
}

TEST(Engine, ThePictureSizeReachesTheRendererAndTheUi) {
    EngineDef def = DefaultEngineDef();
    def.picture = {320, 180};
    std::unique_ptr<Engine> engine = StartHeadless(def);
    ASSERT_NE(engine, nullptr);
    std::vector<Rgba8> pixels;
    engine->renderer.RequestPicture();
    engine->world().RunFrame(1.0f / 60.0f, true);
    ASSERT_TRUE(engine->renderer.ReadPixels(pixels));
    EXPECT_EQ(pixels.size(), 320u * 180u);
    // This canvas names no resolution of its own, so its root takes the picture's size from the UI
    // system. It is added after the frame, so the size must be right without another one.
    Canvas* canvas = engine->world().CreateObject("Canvas")->AddComponent<Canvas>();
    EXPECT_EQ(canvas->RootNode().local.w, 320.0f);
    EXPECT_EQ(canvas->RootNode().local.h, 180.0f);
}

// Each row pairs a bad value with an ordinary one, so width and height must both be checked.
// Create has to return null and also fill in `error`, which is all a caller could show.
TEST(Engine, APictureItCannotDrawIsRefusedWithAReason) {
    for (const PictureSize bad :
         {PictureSize{0, 216}, PictureSize{384, -2}, PictureSize{385, 216}, PictureSize{20000, 216}}) {
        EngineDef def = DefaultEngineDef();
        def.picture = bad;
        std::string error;
        EXPECT_EQ(Engine::Create(def, error), nullptr) << bad.width << " x " << bad.height;
        EXPECT_NE(error.find("picture size"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
