// The engine's own yardsticks: copying a template and destroying the copy, and drawing 2,000
// 16 x 16 alpha sprites into the 384 x 216 picture with the software renderer (the headless
// back end, so this is the worst case: a window with a GPU renderer is far cheaper). Each
// reports heap allocations per iteration after warm-up; the steady picture's target is 0.
// The drawing runs beside its floor, a raw SDL copy loop of the same sprites (floor_ms), and
// reports its time as a multiple of it (x_floor, target at most 1).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Data/Template.h"
#include "Engine/Render/Camera2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/AllocCounter.h"
#include "Support/Floors.h"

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
    const int count = static_cast<int>(state.range(0));
    floors::SpriteCopyFloor floor;
    if (!floor.Init(count)) {
        state.SkipWithError("the raw SDL copy loop did not start");
        return;
    }
    // One 16 x 16 sprite with soft (alpha) edges, drawn 2,000 times over the picture.
    std::vector<Rgba8> pixels(16 * 16);
    const std::vector<uint32_t> rgba = floors::TestSpritePixels();
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Rgba8{uint8_t(rgba[i]), uint8_t(rgba[i] >> 8), uint8_t(rgba[i] >> 16), uint8_t(rgba[i] >> 24)};
    const Texture* texture =
        RenderAssets::Shared().AddTexture("bench_sprite", Texture::FromPixels(16, 16, pixels, "bench_sprite"));
    Sprite sprite;
    sprite.name = "bench_sprite";
    sprite.texture = texture;
    sprite.rect = {0, 0, 16, 16};
    const Sprite* s = RenderAssets::Shared().AddSprite(std::move(sprite));

    world.CreateObject("Camera")->AddComponent<Camera2D>();
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.CreateObject("Sprite");
        o->transform().SetPosition(Vec3{floors::SpriteGridPosition(i), 0});
        o->AddComponent<SpriteRenderer>()->sprite = s;
    }
    world.RunFrame(1.0f / 60.0f, false);
    for (int i = 0; i < 3; ++i) renderer.DrawFrame(), floor.Frame();  // warm-up: buffers reach their size

    // The floor runs beside every measured picture, so both see the same machine.
    uint64_t allocs = 0, frames = 0;
    double floorMicroseconds = 0, engineMicroseconds = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::Count();
        const auto start = std::chrono::steady_clock::now();
        renderer.DrawFrame();
        const double engine =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        allocs += AllocCounter::Count() - before;
        state.SetIterationTime(engine / 1e6);
        engineMicroseconds += engine;
        floorMicroseconds += floor.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? double(allocs) / double(frames) : 0.0;
    state.counters["sprites"] = count;
    state.counters["floor_ms"] = frames ? floorMicroseconds / 1000.0 / double(frames) : 0.0;
    state.counters["x_floor"] = floors::Ratio(engineMicroseconds, floorMicroseconds);
}
// Five rounds, their median as the figure.
BENCHMARK(BM_Draw2000SpritesSoftware)
    ->ArgName("sprites")
    ->Arg(2000)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
