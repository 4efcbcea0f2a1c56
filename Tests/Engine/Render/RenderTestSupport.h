#pragma once
// Shared pieces of the render tests: a headless renderer with a world, a scratch asset folder,
// and small PNG writers.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Render/RenderAssets.h"
#include "Engine/Render/Renderer.h"

namespace eng::test {

namespace fs = std::filesystem;

/// A scratch folder for one test, removed afterwards.
inline fs::path ScratchFolder(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path p = fs::temp_directory_path() / ("render-" + std::to_string(getpid()) + "-" + info->test_suite_name() +
                                              "-" + info->name() + "-" + what);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

/// Writes a PNG of the given RGBA pixels (top row first) through SDL_image.
inline bool WritePng(const fs::path& path, int w, int h, const std::vector<Rgba8>& pixels) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &pixels[static_cast<size_t>(y) * w], w * 4);
    bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline bool WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

inline std::vector<Rgba8> Solid(int w, int h, Rgba8 c) { return std::vector<Rgba8>(static_cast<size_t>(w) * h, c); }

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

/// A world and a headless renderer; sprites made in code go into the shared asset library.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(renderer.Init(false, "", 2, &error)) << error;
        world.AddSystem(&renderer);
    }
    void TearDown() override {
        world.RemoveSystem(&renderer);
        RenderAssets::Shared().Clear();
    }

    /// A w x h sprite of one colour, pivot in the centre, registered under `name`.
    const Sprite* SolidSprite(const std::string& name, int w, int h, Rgba8 c) {
        const Texture* t = RenderAssets::Shared().AddTexture(name, Texture::FromPixels(w, h, Solid(w, h, c), name));
        Sprite s;
        s.name = name;
        s.texture = t;
        s.rect = {0, 0, w, h};
        return RenderAssets::Shared().AddSprite(std::move(s));
    }

    World world;
    Renderer renderer;
};

}  // namespace eng::test
