/*
 * Runs small sprite sources through the parser, the strip and atlas builders and the PNG encoder,
 * and checks what comes out at each stage. Encoded images are read back with stb_image, a decoder
 * independent of the project's encoder, so an encoding mistake cannot cancel itself out. Most
 * sources are strings in the tests; the whole-file conversion works in a scratch folder. The last
 * test feeds broken sources and expects an AssetError naming the right file, line and reason.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "AssetBuild/AssetError.h"
#include "AssetBuild/FileIO.h"
#include "AssetBuild/PngEncoder.h"
#include "AssetBuild/SpriteConverter.h"
#include "AssetBuild/SpriteParser.h"
#include "Tools/ToolTestFiles.h"

namespace tools {
namespace {

using test::ScratchDir;

// Pixels are stored row by row from the top, four bytes each, so in a 5-wide image pixel (3, 1)
// starts at byte (1 * 5 + 3) * 4 = 32. At does not check its range: assert the size before
// reading.
struct DecodedPng {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Asks stb_image for four channels whatever the PNG holds, so rgba has four bytes per pixel. A
// failed decode returns with rgba empty, which the caller notices through its size checks.
DecodedPng Decode(const std::vector<uint8_t>& bytes) {
    DecodedPng out;
    int channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &out.width, &out.height, &channels, 4);
    if (!pixels) return out;
    // The pixel buffer belongs to stb_image, so it is copied before being freed.
    out.rgba.assign(pixels, pixels + size_t(out.width) * size_t(out.height) * 4);
    stbi_image_free(pixels);
    return out;
}

// Two 2x2 frames: idle is drawn as "r." over ".g", and flipped is derived from it, giving ".r"
// over "g.". The palette mixes a three-digit colour with an eight-digit one whose last pair is
// alpha, 0x80 = 128.
const std::string kTwoFrames =
    "# comment\n"
    "palette\n"
    ". none\n"
    "r #f00\n"
    "g #00ff0080  half green\n"
    "\n"
    "pivot 1 1\n"
    "ppu 50\n"
    "frame idle\n"
    "r.\n"
    ".g   # a note after a row\n"
    "frame flipped = idle flipx\n"
    "anim blink 4 idle flipped\n";

TEST(SpriteParser, ReadsPaletteFramesPivotAndAnimation) {
    SpriteSheet sheet = SpriteParser::Parse(kTwoFrames, "t.sprite.txt");
    // ASSERT rather than EXPECT, since the lines below index into frames.
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frameWidth, 2);
    EXPECT_EQ(sheet.frameHeight, 2);
    EXPECT_EQ(sheet.frames[0].image.At(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(sheet.frames[0].image.At(1, 1), (Rgba{0, 255, 0, 128}));
    EXPECT_EQ(sheet.frames[0].image.At(1, 0).a, 0);
    // The mirrored frame has red at the top right.
    EXPECT_EQ(sheet.frames[1].image.At(1, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(sheet.pivotSet);
    EXPECT_DOUBLE_EQ(sheet.pixelsPerUnit, 50.0);
    ASSERT_EQ(sheet.animations.size(), 1u);
    EXPECT_EQ(sheet.animations[0].frames, (std::vector<std::string>{"idle", "flipped"}));
}

TEST(SpriteConverter, StripSurvivesPngRoundTrip) {
    SpriteSheet sheet = SpriteParser::Parse(kTwoFrames, "t.sprite.txt");
    RgbaImage strip = SpriteConverter::BuildStrip(sheet);
    DecodedPng png = Decode(PngEncoder::Encode(strip));
    // Both frames are 2 wide with one gap between them. A wrong size stops the test here, before
    // the loop could read outside either image.
    ASSERT_EQ(png.width, 2 * 2 + SpriteConverter::kFrameGap);
    ASSERT_EQ(png.height, 2);
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) EXPECT_EQ(png.At(x, y), strip.At(x, y)) << x << "," << y;
    }
    // The gap column between frames is transparent.
    EXPECT_EQ(png.At(2, 0).a, 0);
    // Column 2 is fixed by the 2-pixel frame width, and the second frame starts at column 3, so
    // these checks count on a gap of one pixel.
    EXPECT_EQ(png.At(2, 1).a, 0);
}

TEST(SpriteConverter, AtlasUsesTheRendererFormat) {
    SpriteSheet sheet = SpriteParser::Parse(kTwoFrames, "t.sprite.txt");
    auto json = nlohmann::json::parse(SpriteConverter::BuildAtlasJson(sheet, "t.png"));
    EXPECT_EQ(json["image"], "t.png");
    EXPECT_EQ(json["pixelsPerUnit"], 50);
    // Pixel (1, 1) from the top-left of a 2x2 frame is the centre: 0.5 from the lower-left.
    EXPECT_EQ(json["pivot"], nlohmann::json::array({0.5, 0.5}));
    // Frame rectangles are x, y, width, height in strip pixels: the second starts at 2 + 1 = 3,
    // past the gap.
    EXPECT_EQ(json["frames"]["idle"], nlohmann::json::array({0, 0, 2, 2}));
    EXPECT_EQ(json["frames"]["flipped"], nlohmann::json::array({3, 0, 2, 2}));
    EXPECT_EQ(json["animations"]["blink"]["fps"], 4);
}

// The centred pivot of the shared sample reads the same from either end, so it cannot show a
// missing flip. Here the frame is 2x4 and the pivot (1, 4): x is 1 / 2 = 0.5, and y is (4 - 4) / 4
// = 0. A pivot equal to the height is legal, being the bottom edge.
TEST(SpriteConverter, PivotIsFlippedToLowerLeftOrigin) {
    SpriteSheet sheet = SpriteParser::Parse("palette\nx #fff\n\npivot 1 4\nframe 0\nxx\nxx\nxx\nxx\n", "p");
    auto json = nlohmann::json::parse(SpriteConverter::BuildAtlasJson(sheet, "p.png"));
    EXPECT_EQ(json["pivot"], nlohmann::json::array({0.5, 0}));  // bottom centre
}

TEST(SpriteConverter, LoneFrameWritesOnlyPngAndSheetWritesAtlas) {
    ScratchDir dir;
    dir.Write("one.sprite.txt", "palette\nx #fff\n\nframe 0\nxx\n");
    dir.Write("two.sprite.txt", "palette\nx #fff\n\nframe 0\nxx\nframe 1\nxx\n");
    // The out folder does not exist yet, so the conversion has to create it.
    SpriteConverter::Convert(dir.Path() / "one.sprite.txt", dir.Path() / "out");
    SpriteConverter::Convert(dir.Path() / "two.sprite.txt", dir.Path() / "out");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out/one.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out/one.atlas.json"));
    // Two frames of width 2 plus the gap make 5.
    EXPECT_EQ(Decode(test::ReadBytes(dir.Path() / "out/two.png")).width, 5);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out/two.atlas.json"));
}

// One broken source, the line the error must name (counted from 1, with 0 for a fault of the whole
// file) and a piece of text the message must contain.
struct BadSprite {
    const char* text;
    int line;
    const char* fragment;
};

TEST(SpriteParser, RejectsMalformedSourceWithFileAndLine) {
    // Some errors show up later than the line they blame. A frame of the wrong size is reported at
    // its "frame" line (7), not at its row (8), and a pivot outside the frame at the "pivot" line
    // (4), although the frame size only follows below it.
    const BadSprite cases[] = {
        {"palette\nx #ffff\n", 2, "bad colour"},
        {"palette\nx #fff\nx #000\n", 3, "defined twice"},
        {"palette\nx #fff\n\nframe 0\nxx\nxy\n", 6, "'y' at column 2 is not in the palette"},
        {"palette\nx #fff\n\nframe 0\nxx\nx\n", 6, "ragged row"},
        {"palette\nx #fff\n\nframe 0\nxx\n\nframe 1\nxxx\n", 7, "is 3x1, the frames above are 2x1"},
        {"palette\nx #fff\n\nframe 0\nxx\nframe 0\nxx\n", 6, "defined twice"},
        {"palette\nx #fff\n\nbogus 1\n", 4, "unknown directive"},
        {"palette\nx #fff\n\npivot 9 0\nframe 0\nxx\n", 4, "pivot lies outside"},
        {"palette\nx #fff\n\nframe 0\nxx\nanim run 8 0 7\n", 6, "frame \"7\" is not defined"},
        {"palette\nx #fff\n\nppu -3\n", 4, "ppu"},
        {"palette\nx #fff\n", 0, "no frames"},
    };
    for (const auto& c : cases) {
        try {
            SpriteParser::Parse(c.text, "bad.sprite.txt");
            // Reached only if the parser accepted the source; the loop still goes on to the other
            // cases. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "bad.sprite.txt");
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tools
