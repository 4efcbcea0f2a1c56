#include <gtest/gtest.h>

#include "Engine/App/AppOptions.h"
#include "Engine/App/FramePacer.h"

namespace eng {
namespace {

bool ParseArgs(std::vector<const char*> args, AppOptions& out, std::string& error, OptionParser* parser = nullptr) {
    args.insert(args.begin(), "game");
    OptionParser local;
    OptionParser& p = parser ? *parser : local;
    return p.Parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(AppOptions, ReadsEveryEngineOption) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--headless", "--seconds", "2.5", "--seed", "42", "--prefs", "/tmp/p",
                           "--screenshot", "end.png", "--screenshots", "shots", "--every", "30"},
                          o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frameLimit, 150u);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.prefsFolder, "/tmp/p");
    EXPECT_EQ(o.screenshotAtExit, "end.png");
    EXPECT_EQ(o.screenshotFolder, "shots");
    EXPECT_EQ(o.screenshotEvery, 30u);
}

TEST(AppOptions, ScreenshotFolderDefaultsToEveryTenSeconds) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--screenshots=out"}, o, error)) << error;
    EXPECT_EQ(o.screenshotFolder, "out");
    EXPECT_EQ(o.screenshotEvery, 600u);
}

TEST(AppOptions, BadInputNamesTheOption) {
    struct Case { std::vector<const char*> args; const char* expected; };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "--seconds expects a number"},
        {{"--seconds", "-1"}, "--seconds expects a number"},
        {{"--seed", "12x"}, "--seed expects a whole number"},
        {{"--every", "0"}, "--every expects a whole number above 0"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(ParseArgs(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(AppOptions, GameOptionsJoinTheEngineOnes) {
    OptionParser parser;
    std::string game;
    bool autoplay = false;
    parser.AddOption("--game", "NAME", "start a game", [&](const std::string& v) {
        if (v != "quellan" && v != "brakkus") return std::string("expects quellan or brakkus");
        game = v;
        return std::string();
    });
    parser.AddOption("--autoplay", "", "play by itself", [&](const std::string&) { autoplay = true; return std::string(); });
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--autoplay", "--game", "brakkus", "--headless"}, o, error, &parser)) << error;
    EXPECT_TRUE(autoplay);
    EXPECT_EQ(game, "brakkus");
    EXPECT_FALSE(ParseArgs({"--game", "pong"}, o, error, &parser));
    EXPECT_EQ(error, "option --game expects quellan or brakkus");
    EXPECT_NE(parser.HelpText("quellan").find("--game NAME"), std::string::npos);
}

TEST(FramePacer, HeadlessFramesAreExactlyOneSixtieth) {
    FramePacer pacer(true);
    pacer.SetTargetFrameRate(30);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 1.0 / 60.0);
}

TEST(FramePacer, WaitsOutTheRestOfTheTargetFrame) {
    EXPECT_NEAR(FramePacer::WaitFor(0.010, 60), 1.0 / 60 - 0.010, 1e-9);
    EXPECT_NEAR(FramePacer::WaitFor(0.010, 30), 1.0 / 30 - 0.010, 1e-9);
    EXPECT_DOUBLE_EQ(FramePacer::WaitFor(0.050, 60), 0.0);
}

}  // namespace
}  // namespace eng
