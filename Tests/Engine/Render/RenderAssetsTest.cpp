/*
 * Tests the way from files on disk to textures and sprites. Atlas text is first parsed without its
 * image, then resolved against the image's size, which is when frames are checked against the
 * edges and grid cells get their places. The later tests write small PNG and atlas files into a
 * scratch folder and look them up by name, covering pixel order, shared textures and what a
 * missing or broken file gives.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteAtlas.h"
#include "RenderTestSupport.h"

namespace eng::test {
namespace {

TEST(SpriteAtlasTest, FramesAndGridParse) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(SpriteAtlas::Parse(R"({"image": "sheet.png", "pivot": [0.5, 0],
        "frames": {"idle": [0, 0, 16, 16], "hit": {"rect": [16, 0, 16, 8], "pivot": [0, 1]}},
        "grid": {"width": 8, "height": 8, "count": 3}})",
                                   "sheet.atlas.json", atlas, &error))
        << error;
    EXPECT_EQ(atlas.ImageFile(), "sheet.png");
    // The image size is needed to lay out the grid. The five frames are the two named ones and
    // three grid cells, which take their index as name.
    ASSERT_TRUE(atlas.Resolve(32, 32, &error)) << error;
    const auto& frames = atlas.Frames();
    ASSERT_EQ(frames.size(), 5u);
    auto find = [&](const std::string& n) -> const SpriteAtlasFrame* {
        for (const auto& f : frames)
            if (f.name == n) return &f;
        return nullptr;
    };
    ASSERT_TRUE(find("idle") && find("hit") && find("0") && find("2"));
    // "idle" has no pivot of its own and takes the atlas's, while "hit" overrides it.
    EXPECT_EQ(find("idle")->pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(find("hit")->rect, (PixelRect{16, 0, 16, 8}));
    EXPECT_EQ(find("hit")->pivot, (Vec2{0, 1}));
    // Cells count from the top-left along the row: 32 / 8 gives four columns, so cell 2 starts at
    // x = 16, y = 0.
    EXPECT_EQ(find("2")->rect, (PixelRect{16, 0, 8, 8}));
}

TEST(SpriteAtlasTest, BrokenFilesSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case parseCases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"image": 3, "frames": {"a": [0, 0, 1, 1]}})", "\"image\""},
        {R"({"frames": {"a": [0, 0, 0, 4]}})", "'a'"},
        {R"({"frames": {"a": [0, 0, 4]}})", "'a'"},
        {R"({"frames": []})", "\"frames\""},
        {R"({"grid": {"width": 0, "height": 8}})", "\"grid\""},
        {R"({"pixelsPerUnit": -1, "frames": {"a": [0, 0, 1, 1]}})", "\"pixelsPerUnit\""},
        {R"({})", "no \"frames\" and no \"grid\""},
    };
    for (const Case& c : parseCases) {
        SpriteAtlas atlas;
        std::string error;
        EXPECT_FALSE(SpriteAtlas::Parse(c.json, "bad.atlas.json", atlas, &error)) << c.json;
        EXPECT_NE(error.find("bad.atlas.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " -> " << error;
    }
    // These parse well and fail only once the size is known: 24 + 16 = 40 passes the edge at 32, a
    // 32 x 32 image holds four cells of 16 x 16 rather than five, and the first grid cell is also
    // named "0".
    const Case resolveCases[] = {
        {R"({"frames": {"edge": [24, 0, 16, 16]}})", "'edge' lies outside the 32 x 32 image"},
        {R"({"grid": {"width": 16, "height": 16, "count": 5}})", "grid of 5 cells"},
        {R"({"frames": {"0": [0, 0, 4, 4]}, "grid": {"width": 16, "height": 16}})", "given twice"},
    };
    for (const Case& c : resolveCases) {
        SpriteAtlas atlas;
        std::string error;
        ASSERT_TRUE(SpriteAtlas::Parse(c.json, "bad.atlas.json", atlas, &error)) << c.json << error;
        EXPECT_FALSE(atlas.Resolve(32, 32, &error)) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " -> " << error;
    }
}

class RenderAssetsTest : public ::testing::Test {
protected:
    // Each test has its own folder and its own RenderAssets, so nothing looked up in one test is
    // remembered in the next.
    void SetUp() override {
        root = ScratchFolder("assets");
        assets.SetRoot(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    RenderAssets assets;
};

TEST_F(RenderAssetsTest, PngPixelsAreReadableOnTheCpu) {
    // 3 x 2: top row red, green, blue; bottom row white, half-transparent white, clear.
    std::vector<Rgba8> px = {kRed, kGreen, kBlue, kWhite, {255, 255, 255, 128}, {0, 0, 0, 0}};
    ASSERT_TRUE(WritePng(root / "Art" / "tiny.png", 3, 2, px));
    const Texture* t = assets.GetTexture("tiny");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Height(), 2);
    // Index i walks the rows from the top. The half-transparent white must come back as 255, 255,
    // 255, 128, with its colour not multiplied by alpha.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t->GetPixel(i % 3, i / 3), px[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(t->GetPixel(3, 0), (Rgba8{})) << "outside reads transparent";

    // The sprite of the same name walks from the bottom-left, as the shatter does.
    const Sprite* s = assets.GetSprite("tiny");
    ASSERT_NE(s, nullptr);
    // The y axis is turned over here: (0, 0) is px[3] in the bottom row and (2, 1) is px[2] in the
    // top one.
    EXPECT_EQ(s->PixelFromBottomLeft(0, 0), kWhite);
    EXPECT_EQ(s->PixelFromBottomLeft(2, 1), kBlue);
    // 3 x 2 pixels make 0.03 x 0.02, so the default is 100 pixels to a world unit.
    EXPECT_EQ(s->WorldSize(), (Vec2{0.03f, 0.02f}));
}

TEST_F(RenderAssetsTest, AtlasFramesByNameShareOneTexture) {
    std::vector<Rgba8> px(32 * 16, kRed);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) px[static_cast<size_t>(y) * 32 + x] = kBlue;
    ASSERT_TRUE(WritePng(root / "Art" / "enemies" / "walker.png", 32, 16, px));
    ASSERT_TRUE(WriteText(root / "Art" / "enemies" / "walker.atlas.json", R"({"grid": {"width": 16, "height": 16}})"));
    // The name is the atlas's path under Art without its ending, then the frame. The atlas names
    // no image, so walker.png beside it is used, and its 32 x 16 pixels give cells 0 (red) and 1
    // (blue).
    const Sprite* a = assets.GetSprite("enemies/walker/0");
    const Sprite* b = assets.GetSprite("enemies/walker/1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(b->rect, (PixelRect{16, 0, 16, 16}));
    EXPECT_EQ(b->PixelFromBottomLeft(0, 0), kBlue);
    EXPECT_EQ(assets.GetSprite("enemies/walker/0"), a) << "same pointer on every lookup";
}

TEST_F(RenderAssetsTest, MissingAssetsAreReportedOnceAndReadAsNull) {
    LogCapture log;
    EXPECT_EQ(assets.GetSprite("nothing/here"), nullptr);
    // The second lookup must still give null but add nothing to the log.
    EXPECT_EQ(assets.GetSprite("nothing/here"), nullptr);
    EXPECT_EQ(log.Count("nothing/here"), 1);
    ASSERT_TRUE(WriteText(root / "Art" / "broken.atlas.json", "{ nope"));
    EXPECT_EQ(assets.GetSprite("broken/0"), nullptr);
    EXPECT_TRUE(log.Contains("not valid JSON"));
    ASSERT_TRUE(WriteText(root / "Art" / "garbage.png", "not a png"));
    EXPECT_EQ(assets.GetTexture("garbage"), nullptr);
    EXPECT_TRUE(log.Contains("garbage"));
    EXPECT_EQ(assets.GetFont("no-such-font-8x16"), nullptr);
}

}  // namespace
}  // namespace eng::test
