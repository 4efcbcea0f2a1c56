// The UI on the engine's real renderer (headless) and input system.
#include <SDL.h>

#include "Engine/Input/InputSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/InputUiSource.h"
#include "Engine/UI/RendererUiPainter.h"
#include "UiTestFixture.h"

namespace eng::uitest {
namespace {

TEST_F(UiTest, CanvasesDrawAfterTheWorldOnTheHeadlessRenderer) {
    Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(false, "", 1, &error)) << error;
    world.AddSystem(&renderer);
    UiRenderBridge bridge(ui, renderer);

    GameObject* panel = MakeRect(canvas, "Panel", {10, 20, 30, 10});
    panel->AddComponent<UIImage>()->color = {1, 0, 0, 1};
    GameObject* label = MakeRect(canvas, "Label", {100, 100, 100, 20});
    auto* text = label->AddComponent<UIText>();
    text->font = "spleen-6x12";
    text->SetText("HELLO");

    // The picture is requested before the frame that is to produce it; the pixel reads further
    // down rely on that frame.
    renderer.RequestPicture();
    world.RunFrame(1.0f / 60.0f, true);
    Rgba8 inside = renderer.ReadPixel(15, 25), outside = renderer.ReadPixel(5, 5);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_NE(outside.r, 255);

    // Some pixel of the text's line is lit white.
    std::vector<Rgba8> pixels;
    ASSERT_TRUE(renderer.ReadPixels(pixels));
    int lit = 0;
    for (int y = 100; y < 112; ++y)
        for (int x = 100; x < 130; ++x) lit += pixels[y * Renderer::kReferenceWidth + x].g > 200;
    EXPECT_GT(lit, 10);
    EXPECT_EQ(bridge.Painter().TextWidth("spleen-6x12", 12, "HELLO"), 30.0f);
    // The world belongs to the fixture and outlives this local renderer, so it must let go of it
    // before the test returns.
    world.RemoveSystem(&renderer);
}

// The coordinates live in a different member of the SDL_Event union for motion and for buttons, so
// the type decides which one is filled. A type other than motion is filled as a left button event.
SDL_Event MouseEvent(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST_F(UiTest, InputSystemDrivesNavigationSubmitAndTheMouse) {
    InputSystem input;
    world.AddSystem(&input);
    InputUiSource source(input);
    ui.SetInputSource(&source);
    int clicksA = 0, clicksB = 0;
    Button* a = MakeButton(canvas, "A", {10, 10, 50, 20}, &clicksA);
    Button* b = MakeButton(canvas, "B", {10, 40, 50, 20}, &clicksB);
    ui.SetSelected(a);

    // Negative y means down the screen: from A at y 10 to B at y 40.
    input.SetScriptedVector("Navigate", {0, -1});
    world.RunFrame(1.0f / 60.0f, false);
    EXPECT_EQ(ui.Selected(), b);
    world.RunFrame(1.0f / 60.0f, false);
    input.SetScriptedValue("Submit", 1);
    world.RunFrame(1.0f / 60.0f, false);
    EXPECT_EQ(clicksB, 1);

    input.HandleEvent(MouseEvent(SDL_MOUSEMOTION, 20, 15));
    world.RunFrame(1.0f / 60.0f, false);
    EXPECT_EQ(ui.Selected(), a) << "the mouse hovers";
    input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, 20, 15));
    world.RunFrame(1.0f / 60.0f, false);
    // One pixel away from the press but still inside A, which spans x 10 to 59, so the release
    // counts as a click.
    input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, 21, 15));
    world.RunFrame(1.0f / 60.0f, false);
    EXPECT_EQ(clicksA, 1);
    world.RemoveSystem(&input);
}

}  // namespace
}  // namespace eng::uitest
