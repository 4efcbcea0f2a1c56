// The engine's own yardsticks: copying a template and destroying the copy, and drawing 2,000
// 16 x 16 alpha sprites into the 384 x 216 picture with the software renderer (the headless
// back end, so this is the worst case: a window with a GPU renderer is far cheaper). Each
// reports heap allocations per iteration after warm-up; the steady picture's target is 0.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Data/Template.h"
#include "Engine/Render/Camera2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/AllocCounter.h"

namespace {

using namespace eng;

// A small enemy-like template: a parent with a sprite and two children, one referring back.
constexpr const char* kTemplate = R"({
  "name": "BenchEnemy", "tag": "Enemy",
  "components": [ { "type": "SpriteRenderer" } ],
  "children": [
    { "name": "Gun", "position": [0.05, 0, 0] },
    { "name": "Eye", "position": [0, 0.05, 0], "components": [ { "type": "SpriteRenderer" } ] }
  ]
})";

void BM_InstantiateAndDestroy(benchmark::State& state) {
    World world;
    SceneLoader::Install(world);
    world.CreateScene("Bench");
    std::string error;
    const TemplateSource* source = SceneLoader::AddTemplateFromText("BenchEnemy", kTemplate, error);
    if (!source) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Prefab prefab(source);
    const int batch = static_cast<int>(state.range(0));
    std::vector<GameObject*> made;
    made.reserve(batch);
    uint64_t allocs = 0, iterations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::Count();
        for (int i = 0; i < batch; ++i) made.push_back(Instantiate(prefab, Vec3{0.01f * i, 0, 0}));
        for (GameObject* o : made) world.Destroy(o);
        made.clear();
        world.RunFrame(1.0f / 60.0f, false);  // the deferred destroys happen here
        allocs += AllocCounter::Count() - before;
        ++iterations;
    }
    state.SetItemsProcessed(static_cast<int64_t>(iterations) * batch);
    state.counters["allocs/object"] = iterations ? double(allocs) / double(iterations * batch) : 0.0;
}
BENCHMARK(BM_InstantiateAndDestroy)->ArgName("objects")->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Draw2000SpritesSoftware(benchmark::State& state) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    World world;
    Renderer renderer;
    std::string error;
    if (!renderer.Init(false, "", 1, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One 16 x 16 sprite with soft (alpha) edges, drawn 2,000 times over the picture.
    std::vector<Rgba8> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int edge = std::min(std::min(x, 15 - x), std::min(y, 15 - y));
            pixels[y * 16 + x] = Rgba8{255, uint8_t(120 + 8 * x), uint8_t(60 + 10 * y), uint8_t(edge == 0 ? 96 : 255)};
        }
    const Texture* texture = RenderAssets::Shared().AddTexture("bench_sprite", Texture::FromPixels(16, 16, pixels, "bench_sprite"));
    Sprite sprite;
    sprite.name = "bench_sprite";
    sprite.texture = texture;
    sprite.rect = {0, 0, 16, 16};
    const Sprite* s = RenderAssets::Shared().AddSprite(std::move(sprite));

    world.CreateObject("Camera")->AddComponent<Camera2D>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.CreateObject("Sprite");
        o->transform().SetPosition(Vec3{-1.84f + 3.68f * float(i % 50) / 49.0f, -1.0f + 2.0f * float(i / 50) / 39.0f, 0});
        o->AddComponent<SpriteRenderer>()->sprite = s;
    }
    world.RunFrame(1.0f / 60.0f, false);
    for (int i = 0; i < 3; ++i) renderer.DrawFrame();  // warm-up: buffers reach their size

    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::Count();
        renderer.DrawFrame();
        allocs += AllocCounter::Count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? double(allocs) / double(frames) : 0.0;
    state.counters["sprites"] = count;
}
BENCHMARK(BM_Draw2000SpritesSoftware)->ArgName("sprites")->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
