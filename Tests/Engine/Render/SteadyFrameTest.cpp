// A steady picture allocates nothing: sprites, lines, particles and cached text reuse their
// buffers. Counted through the test program's own operator new.
#include <gtest/gtest.h>

#include "Engine/Render/Camera2D.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderTestSupport.h"
#include "Support/CountingAllocator.h"

namespace eng::test {
namespace {

class SteadyFrameTest : public RenderFixture {};

// The scene mixes each kind of drawing, so a buffer that is rebuilt for every picture shows up in
// the count.
TEST_F(SteadyFrameTest, SecondPictureAllocatesNothing) {
    const Sprite* red = SolidSprite("red", 8, 8, kRed);
    // Fills a grid of 20 columns and 10 rows, with three depths that need sorting and every fourth
    // sprite turned by 30 degrees, so both upright and rotated sprites are drawn.
    for (int i = 0; i < 200; ++i) {
        GameObject* o = world.CreateObject("s");
        o->transform().SetPosition(Vec3{(i % 20) * 0.18f - 1.8f, (i / 20) * 0.2f - 1.0f, static_cast<float>(i % 3)});
        o->transform().SetRotationZ(i % 4 == 0 ? 30.0f : 0.0f);
        o->AddComponent<SpriteRenderer>()->sprite = red;
    }
    auto* line = world.CreateObject("laser")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vec3>{{-1, 0, 0}, {1, 0.5f, 0}});
    line->glowWidth = 0.02f;
    auto* ps = world.CreateObject("fx")->AddComponent<ParticleSystem>();
    ps->Emit(300);
    const Font* font = renderer.GetFont("spleen-8x16");
    ASSERT_NE(font, nullptr);
    renderer.AddOverlayPainter([&](Renderer& r) {
        r.FillRect({0, 0, 384, 12}, Color(0, 0, 0, 0.5f));
        // Measured anew in each picture to align the text with the right edge, so measuring must
        // not allocate either.
        const float w = r.MeasureText(font, "SCORE 0012500").x;
        r.DrawText(font, "SCORE 0012500", 384 - w, 0, Color::White());
        r.DrawRectOutline({100, 100, 50, 20}, Color::White());
    });
    renderer.SetBloom(true);
    renderer.DrawFrame();  // warm-up: GPU copies, text, bloom buffers
    // Counting starts only after the warm-up. Two pictures follow, so buffers that alternate
    // between frames would also be noticed.
    testsupport::AllocationCount counting;
    renderer.DrawFrame();
    renderer.DrawFrame();
    EXPECT_EQ(counting.Allocations(), 0);
}

}  // namespace
}  // namespace eng::test
