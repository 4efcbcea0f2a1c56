#include <gtest/gtest.h>

#include "AssetBuild/AssetBuilder.h"
#include "Tools/ToolTestFiles.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// A copy of the fixture Assets/ folder, so tests may touch and break sources freely.
class AssetBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(test::DataDir() / "Assets", Source(), fs::copy_options::recursive); }
    fs::path Source() const { return m_dir.Path() / "Assets"; }
    fs::path Out() const { return m_dir.Path() / "out"; }

    // Sets a file's time relative to an anchor, so no test waits on the clock.
    static void Age(const fs::path& file, fs::file_time_type when) { fs::last_write_time(file, when); }

    ScratchDir m_dir;
};

TEST_F(AssetBuilderTest, ConvertsAndCopiesEverythingTheGameLoads) {
    AssetBuildReport report = AssetBuilder::Run(Source(), Out());
    ASSERT_TRUE(report.Ok()) << report.errors.front();
    EXPECT_EQ(report.sprites, 2);
    EXPECT_EQ(report.sounds, 1);
    EXPECT_EQ(report.music, 1);
    EXPECT_EQ(report.copied, 2);  // the scene and the font
    const char* expected[] = {"Art/ship.png",
                              "Art/Enemies/walker.png",
                              "Art/Enemies/walker.atlas.json",
                              "Audio/sfx_test_blip.wav",
                              "Audio/music_test_loop.wav",
                              "Scenes/Test.scene.json",
                              "Fonts/test.otb"};
    for (const char* file : expected) EXPECT_TRUE(fs::exists(Out() / file)) << file;
    const char* absent[] = {"Scripts", "README.md", "Art/ship.sprite.txt", "Art/ship.atlas.json",
                            "Audio/sfx_test_blip.sfx.json"};
    for (const char* file : absent) EXPECT_FALSE(fs::exists(Out() / file)) << file;
    EXPECT_EQ(test::ReadBytes(Out() / "Fonts/test.otb"), test::ReadBytes(Source() / "Fonts/test.otb"));
}

TEST_F(AssetBuilderTest, SecondRunSkipsAndNewerSourceIsRedone) {
    ASSERT_TRUE(AssetBuilder::Run(Source(), Out()).Ok());
    AssetBuildReport again = AssetBuilder::Run(Source(), Out());
    EXPECT_EQ(again.sprites + again.sounds + again.music + again.copied, 0);
    EXPECT_EQ(again.upToDate, 6);

    auto outputTime = fs::last_write_time(Out() / "Audio/sfx_test_blip.wav");
    Age(Source() / "Audio/sfx_test_blip.sfx.json", outputTime + std::chrono::seconds(5));
    AssetBuildReport touched = AssetBuilder::Run(Source(), Out());
    EXPECT_EQ(touched.sounds, 1);
    EXPECT_EQ(touched.upToDate, 5);
}

TEST_F(AssetBuilderTest, NewerToolRedoesConvertedOutputsButNotCopies) {
    ASSERT_TRUE(AssetBuilder::Run(Source(), Out()).Ok());
    auto later = fs::last_write_time(Out() / "Art/ship.png") + std::chrono::hours(1);
    for (auto& entry : fs::recursive_directory_iterator(Source())) {
        if (entry.is_regular_file()) Age(entry.path(), later - std::chrono::minutes(30));
    }
    for (auto& entry : fs::recursive_directory_iterator(Out())) {
        if (entry.is_regular_file()) Age(entry.path(), later - std::chrono::minutes(10));
    }
    AssetBuildReport report = AssetBuilder::Run(Source(), Out(), later);
    EXPECT_EQ(report.sprites + report.sounds + report.music, 4);
    EXPECT_EQ(report.copied, 0);
}

TEST_F(AssetBuilderTest, BadSourceIsReportedOthersStillBuiltOldOutputKept) {
    ASSERT_TRUE(AssetBuilder::Run(Source(), Out()).Ok());
    auto before = test::ReadBytes(Out() / "Art/ship.png");
    m_dir.Write("Assets/Art/ship.sprite.txt", "palette\nx #fff\n\nframe 0\nxq\n");
    Age(Source() / "Art/ship.sprite.txt", fs::last_write_time(Out() / "Art/ship.png") + std::chrono::seconds(5));
    m_dir.Write("Assets/Audio/sfx_new.sfx.json", R"({"wave": "sine", "envelope": {"decay": 0.01}, "frequency": 300})");

    AssetBuildReport report = AssetBuilder::Run(Source(), Out());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0],
              (Source() / "Art/ship.sprite.txt").string() + ":5: 'q' at column 2 is not in the palette");
    EXPECT_EQ(report.sounds, 1);
    EXPECT_TRUE(fs::exists(Out() / "Audio/sfx_new.wav"));
    EXPECT_EQ(test::ReadBytes(Out() / "Art/ship.png"), before);
    EXPECT_NE(report.Summary().find("1 error"), std::string::npos);
}

TEST_F(AssetBuilderTest, TwoSourcesForOneOutputIsAnError) {
    m_dir.Write("Assets/Audio/sfx_test_blip.wav", "not really a wav");
    AssetBuildReport report = AssetBuilder::Run(Source(), Out());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("rename one of them"), std::string::npos);
}

TEST(AssetBuilder, ClassifiesByPath) {
    const std::pair<const char*, AssetKind> cases[] = {
        {"Art/ship.sprite.txt", AssetKind::Sprite},    {"Audio/sfx_x.sfx.json", AssetKind::Sound},
        {"Audio/m.music.json", AssetKind::Music},      {"Scenes/Main.scene.json", AssetKind::Copy},
        {"Art/hand_drawn.png", AssetKind::Copy},       {"Scripts/Global/Types.h", AssetKind::Skip},
        {"CMakeLists.txt", AssetKind::Skip},           {"Audio/README.md", AssetKind::Skip},
        {"Art/.ship.sprite.txt.swp", AssetKind::Skip}, {"Prefabs/Player.prefab.json~", AssetKind::Skip},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(AssetBuilder::Classify(path), kind) << path;
}

TEST(AssetBuilder, MissingSourceFolderIsAnErrorNotACrash) {
    ScratchDir dir;
    AssetBuildReport report = AssetBuilder::Run(dir.Path() / "nope", dir.Path() / "out");
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("not a folder"), std::string::npos);
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

TEST(AssetBuilder, OutputFolderInsideTheSourceIsNotReadAsSource) {
    test::ScratchDir dir;
    dir.Write("Assets/Scenes/A.scene.json", "{}");
    AssetBuildReport first = AssetBuilder::Run(dir.Path() / "Assets", dir.Path() / "Assets/out");
    AssetBuildReport second = AssetBuilder::Run(dir.Path() / "Assets", dir.Path() / "Assets/out");
    EXPECT_EQ(first.copied, 1);
    EXPECT_EQ(second.copied + second.upToDate, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Assets/out/out"));
}

}  // namespace
}  // namespace tools
