// The bloom setting: on, bright shipped sprites glow onto the dark floor around them; off, the
// picture is exactly what was drawn, however often the setting was switched before.
#include "ContentTestKit.h"

#include "Engine/Render/Camera2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Global/GameInstance.h"

namespace contenttest {
namespace {

class BloomSwitch : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        eng::GameObject* camera = world->CreateObject("Camera");
        camera->AddComponent<eng::Camera2D>()->background = eng::Color::FromRGBA8(0x0b, 0x0f, 0x24);
        // A player shot and a dark floor tile side by side, as in play.
        Place("bullets/player_shot/h", {0.0f, 0.0f});
        Place("world/floor/a", {-0.5f, 0.0f});
    }

    void Place(const char* sprite, eng::Vec2 at) {
        eng::GameObject* o = world->CreateObject(sprite);
        o->transform().SetPosition({at.x, at.y, 0.0f});
        ASSERT_TRUE(o->AddComponent<eng::SpriteRenderer>()->SetSprite(sprite)) << sprite;
    }

    std::vector<eng::Rgba8> Picture() {
        eng::Renderer& r = *eng::Renderer::Current();
        r.DrawFrame();
        std::vector<eng::Rgba8> pixels;
        EXPECT_TRUE(r.ReadPixels(pixels));
        return pixels;
    }
};

TEST_F(BloomSwitch, OffLeavesThePictureAsDrawnAndOnMakesTheShotGlow) {
    GameInstance::ApplyBloom(false);
    const std::vector<eng::Rgba8> drawn = Picture();

    GameInstance::ApplyBloom(true);
    const std::vector<eng::Rgba8> glowing = Picture();
    // Two pixels right of the shot's 7-pixel frame (centred on 192, 108): floor in the drawn
    // picture, lit by the glow.
    const size_t beside = 108 * eng::Renderer::kReferenceWidth + 192 + 6;
    EXPECT_GT(glowing[beside].r + glowing[beside].g + glowing[beside].b,
              drawn[beside].r + drawn[beside].g + drawn[beside].b + 30);
    // The floor tile (a dark sprite) and the far corners do not glow.
    const size_t floor = 108 * eng::Renderer::kReferenceWidth + 192 - 50;
    EXPECT_EQ(glowing[floor], drawn[floor]);
    EXPECT_EQ(glowing[0], drawn[0]);

    GameInstance::ApplyBloom(false);
    EXPECT_TRUE(Picture() == drawn) << "switching bloom off must give back the picture as drawn";
}

}  // namespace
}  // namespace contenttest
