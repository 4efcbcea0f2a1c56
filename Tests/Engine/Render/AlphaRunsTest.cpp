/*
 * Checks that drawing a texture by its runs of clear, opaque and soft pixels gives bit for bit the
 * picture of SDL's own alpha blit. One test sends the same pixels down both paths onto equal
 * backgrounds, and another holds the row blend to the single-pixel blend. The rest go through what
 * uses the runs: a texture edited after its runs were drawn, and sprites where run copying and
 * SDL's batched geometry share one picture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Engine/Render/AlphaRuns.h"
#include "Engine/Render/Camera2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderTestSupport.h"

namespace eng::test {
namespace {

constexpr int kW = 40, kH = 30;  // the picture

/// A texture with every kind of run: opaque, clear, soft of odd and even lengths, every alpha.
std::vector<Rgba8> MixedPixels(int w, int h) {
    std::vector<Rgba8> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int band = (x / 3 + y) % 4;  // clear, opaque, soft, soft
            // Soft alpha stays within 1 to 254, so it can't become clear or opaque. In row 0 at
            // width 21, columns 6-11 and 18-20 are soft, which gives runs of 6 and 3.
            const uint8_t a = band == 0 ? 0 : band == 1 ? 255 : uint8_t(1 + (x * 37 + y * 11) % 254);
            px[static_cast<size_t>(y) * w + x] = {uint8_t(x * 23 + y), uint8_t(255 - x * 7), uint8_t(y * 19), a};
        }
    return px;
}

/// A picture that is not plain: every channel and its alpha vary.
std::vector<uint32_t> BusyPicture() {
    std::vector<uint32_t> p(static_cast<size_t>(kW) * kH);
    // Multiplying by an odd constant and keeping the low 32 bits gives a different value at each
    // index, so a pixel blended over the wrong place shows up.
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint32_t>(i * 2654435761u);
    return p;
}

TEST(AlphaRuns, CopiesAsSdlsBlitDoes) {
    const int tw = 21, th = 13;
    const std::vector<Rgba8> pixels = MixedPixels(tw, th);
    AlphaRuns runs;
    runs.Build(tw, th, pixels);
    SDL_Surface* texture = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(texture && picture) << SDL_GetError();
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            static_cast<uint32_t*>(texture->pixels)[y * texture->pitch / 4 + x] = pixels[y * tw + x].Argb();
    SDL_SetSurfaceBlendMode(texture, SDL_BLENDMODE_BLEND);

    struct Case {
        const char* what;
        SDL_Rect src;  // in the texture
        int dx, dy;    // where it lands
        SDL_Rect clip;
    };
    // On the 40 x 30 picture the third case keeps 15 columns and 8 rows, the fourth 8 columns and
    // 4 rows. The fifth must start at source column 4, row 2, as its clip begins that far past the
    // landing point. The last must change nothing.
    const Case cases[] = {
        {"whole, inside", {0, 0, tw, th}, 5, 4, {0, 0, kW, kH}},
        {"part of the texture", {3, 2, 11, 7}, 9, 9, {0, 0, kW, kH}},
        {"over the left and top edges", {0, 0, tw, th}, -6, -5, {0, 0, kW, kH}},
        {"over the right and bottom edges", {2, 1, 19, 12}, kW - 8, kH - 4, {0, 0, kW, kH}},
        {"cut by a clip", {0, 0, tw, th}, 3, 3, {7, 5, 9, 6}},
        {"outside the clip", {0, 0, tw, th}, 20, 15, {0, 0, 10, 10}},
    };
    const std::vector<uint32_t> busy = BusyPicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memcpy(picture->pixels, busy.data(), busy.size() * 4);
        SDL_SetClipRect(picture, &c.clip);
        // Copies, because SDL writes the clipped rectangle back into dst, while Blend below needs
        // the unclipped position.
        SDL_Rect src = c.src, dst{c.dx, c.dy, c.src.w, c.src.h};
        ASSERT_EQ(SDL_BlitSurface(texture, &src, picture, &dst), 0) << SDL_GetError();
        const std::vector<uint32_t> bySdl(static_cast<uint32_t*>(picture->pixels),
                                          static_cast<uint32_t*>(picture->pixels) + busy.size());

        std::vector<uint32_t> byRuns = busy;
        const int clip[4] = {c.clip.x, c.clip.y, c.clip.w, c.clip.h};
        runs.Blend(c.src.x, c.src.y, c.src.w, c.src.h, byRuns.data(), kW * 4, c.dx, c.dy, clip);
        // Counted rather than asserted per pixel, so a bad case gives one failure instead of up to
        // 1200.
        int wrong = 0;
        for (size_t i = 0; i < busy.size(); ++i) wrong += byRuns[i] != bySdl[i];
        EXPECT_EQ(wrong, 0);
    }
    SDL_FreeSurface(picture);
    SDL_FreeSurface(texture);
}

TEST(AlphaRuns, RowsOfSoftPixelsBlendAsOnePixelDoes) {
    // The row blend takes pixels two at a time with one left over: every length, every alpha.
    std::vector<uint32_t> src(255), dst(255);
    for (uint32_t i = 0; i < src.size(); ++i) {
        // Alpha runs from 1 to 254 and is 1 again at i = 254, so the row holds soft pixels only.
        src[i] = (i % 254 + 1) << 24 | (i * 97 % 256) << 16 | (255 - i) << 8 | (i * 13 % 256);
        dst[i] = (i * 7 % 256) << 24 | (i * 31 % 256) << 16 | (i * 5 % 256) << 8 | (200 - i % 200);
    }
    for (int n : {1, 2, 3, 8, 255}) {
        std::vector<uint32_t> row = dst;
        AlphaRuns::BlendRow(src.data(), row.data(), n);
        // Goes past n to the end of the row, so a write beyond the asked length fails too.
        for (int i = 0; i < 255; ++i)
            ASSERT_EQ(row[i], i < n ? AlphaRuns::BlendPixel(src[i], dst[i]) : dst[i])
                << "length " << n << ", pixel " << i;
    }
}

TEST(AlphaRuns, TextureRunsFollowItsChangedPixels) {
    auto texture = Texture::FromPixels(2, 1, {{10, 20, 30, 255}, {0, 0, 0, 0}});
    ASSERT_NE(texture, nullptr);
    const int clip[4] = {0, 0, 2, 1};
    uint32_t picture[2] = {0xff000000u, 0xff000000u};
    texture->Runs().Blend(0, 0, 2, 1, picture, 8, 0, 0, clip);
    EXPECT_EQ(picture[0], (Rgba8{10, 20, 30, 255}.Argb()));
    EXPECT_EQ(picture[1], 0xff000000u);  // clear: untouched

    texture->MutablePixels()[1] = {40, 50, 60, 255};
    // The blend above already used the runs of the old pixels, so the next one passes only if
    // Runs() follows the edit once the texture is marked dirty.
    texture->MarkDirty();
    texture->Runs().Blend(0, 0, 2, 1, picture, 8, 0, 0, clip);
    EXPECT_EQ(picture[1], (Rgba8{40, 50, 60, 255}.Argb()));
}

class CopiedSpritesTest : public RenderFixture {
protected:
    // Neither position nor sorting order is set, so the two sprites overlap and the order of the
    // calls decides which covers the other.
    SpriteRenderer* AddSprite(const Sprite* s, Color color) {
        GameObject* o = world.CreateObject("sprite");
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = s;
        r->color = color;
        return r;
    }
};

TEST_F(CopiedSpritesTest, TintedAndCopiedSpritesKeepTheirOrder) {
    // A tinted sprite goes through SDL's geometry batch and an untinted one is copied into the
    // picture by its runs: whichever comes later must still cover the other.
    world.CreateObject("camera")->AddComponent<Camera2D>();
    const Sprite* white = SolidSprite("white", 16, 16, kWhite);
    const Rgba8 tinted{255, 0, 0, 255};
    for (bool tintedFirst : {true, false}) {
        SCOPED_TRACE(tintedFirst ? "tinted first" : "copied first");
        SpriteRenderer* first = AddSprite(white, tintedFirst ? Color{1, 0, 0, 1} : Color::White());
        SpriteRenderer* second = AddSprite(white, tintedFirst ? Color::White() : Color{1, 0, 0, 1});
        renderer.DrawFrame();
        EXPECT_EQ(renderer.ReadPixel(192, 108), tintedFirst ? kWhite : tinted);
        // Both go before the next pass, or the old pair would be drawn along with the new one.
        world.DestroyImmediate(first->gameObject());
        world.DestroyImmediate(second->gameObject());
    }
}

}  // namespace
}  // namespace eng::test
