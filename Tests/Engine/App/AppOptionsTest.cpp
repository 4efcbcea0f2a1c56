/*
 * Checks command-line handling at two depths: OptionParser on its own for stored values and error
 * texts, and App::Run for the exit code and the line on stderr. The path tests share a fixture
 * that builds a folder holding a file, a subfolder, a pipe and an oversized file, and removes it
 * afterwards. Arguments and expected lines write that folder as a mark, which is expanded just
 * before use. The FramePacer tests at the end need none of this and check frame timing alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Engine/App/App.h"
#include "Engine/App/AppOptions.h"
#include "Engine/App/FramePacer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Puts "game" in front to stand for the program name in argv[0]; `args` is a copy, so the caller's
// list stays as it was. Pass `parser` when options were added to it, otherwise a fresh one with
// the engine's options is used.
bool ParseArgs(std::vector<const char*> args, AppOptions& out, std::string& error, OptionParser* parser = nullptr) {
    args.insert(args.begin(), "game");
    OptionParser local;
    OptionParser& p = parser ? *parser : local;
    return p.Parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(AppOptions, ReadsEveryEngineOption) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--headless", "--seconds", "2.5", "--seed", "42", "--prefs", "/tmp/p", "--screenshot",
                           "end.png", "--screenshots", "shots", "--every", "30"},
                          o, error))
        << error;
    EXPECT_TRUE(o.headless);
    // The time is kept as a frame count: 2.5 seconds at 60 frames a second is 150.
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
    // Uses the "--name=value" spelling, where the other tests mostly give the value as an argument
    // of its own.
    ASSERT_TRUE(ParseArgs({"--screenshots=out"}, o, error)) << error;
    EXPECT_EQ(o.screenshotFolder, "out");
    // Without --every the interval is 600 frames, ten seconds at 60 a second.
    EXPECT_EQ(o.screenshotEvery, 600u);
}

TEST(AppOptions, BadInputNamesTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* expected;
    };
    // "-1" after --seconds must be taken as its value and refused as a number, not read as another
    // option. "12x" must fail as a whole instead of being cut to 12.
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
        // Looks for a fragment, so these rows hold when the wording around it changes; the
        // CommandLine test below pins how the whole line starts.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// A game's handler accepts a value by returning an empty string and refuses it by returning the
// reason. Handlers here write to locals captured by reference, so those locals have to live as
// long as the parser is used.
TEST(AppOptions, GameOptionsJoinTheEngineOnes) {
    OptionParser parser;
    std::string game;
    bool autoplay = false;
    parser.AddOption("--game", "NAME", "start a game", [&](const std::string& v) {
        if (v != "quellan" && v != "brakkus") return std::string("expects quellan or brakkus");
        game = v;
        return std::string();
    });
    // The empty value name makes this a plain switch: in "--autoplay --game brakkus" it must not
    // swallow "--game" as its value.
    parser.AddOption("--autoplay", "", "play by itself", [&](const std::string&) {
        autoplay = true;
        return std::string();
    });
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--autoplay", "--game", "brakkus", "--headless"}, o, error, &parser)) << error;
    EXPECT_TRUE(autoplay);
    EXPECT_EQ(game, "brakkus");
    EXPECT_FALSE(ParseArgs({"--game", "pong"}, o, error, &parser));
    // The parser puts "option --game " in front of the handler's text, so a handler returns only
    // the end of the sentence.
    EXPECT_EQ(error, "option --game expects quellan or brakkus");
    EXPECT_NE(parser.HelpText("quellan").find("--game NAME"), std::string::npos);
}

// ---- bad command lines, through App::Run: exit code 64 and one line, before anything starts ----

class CommandLine : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    // Clearing it first removes what a crashed run with the same id may have left, which would
    // make mkfifo fail.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("cmdline-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "folder");
        std::ofstream(m_dir / "file.txt") << "frame 1\n";
        // Opening a pipe with nobody at the other end can block, so the path checks must tell it
        // by its type; one that opened it first could hang the test.
        ASSERT_EQ(mkfifo((m_dir / "pipe").c_str(), 0600), 0);
        // The file has to exist before resize_file can grow it. One byte past the limit is the
        // smallest size that must be refused: 67108864 + 1 = 67108865, the number the table below
        // expects.
        std::ofstream(m_dir / "huge.txt").close();
        fs::resize_file(m_dir / "huge.txt", kMaxReplayFileBytes + 1);  // sparse: no disk used
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // "{dir}" in an argument stands for the test's folder.
    std::string Expand(std::string text) const {
        // Each round searches from the front again and replaces the five characters of the mark,
        // so a text may hold several. The folder's own path must not contain the mark, or the loop
        // would not end.
        for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, m_dir.string());
        return text;
    }
    // Runs the app on the arguments; returns the exit code and what it printed on stderr.
    int Run(const std::vector<std::string>& args, std::string& printed) const {
        // `argv` is filled in a second loop, once `expanded` has its final size: growing the
        // vector can move its strings and leave pointers from c_str() dangling.
        std::vector<std::string> expanded = {"quellan"};
        for (const std::string& a : args) expanded.push_back(Expand(a));
        std::vector<const char*> argv;
        for (const std::string& a : expanded) argv.push_back(a.c_str());
        AppConfig config;
        config.engine.title = "quellan";
        App app(config);
        // Capturing starts after the App is built, so `printed` holds what Run writes and nothing
        // from the constructor.
        testing::internal::CaptureStderr();
        const int code = app.Run(static_cast<int>(argv.size()), argv.data());
        printed = testing::internal::GetCapturedStderr();
        return code;
    }

    fs::path m_dir;
};

// Each row must end the run with code 64 and exactly one line on stderr. Both the arguments and
// the expected line are expanded, because the messages quote the paths.
TEST_F(CommandLine, BadOptionsStopWithCode64AndOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string line;  // how the one line goes on after "quellan: " (a system's reason may follow)
    };
    // Limits are tried one step outside: 86401 seconds, and 18446744073709551616, which is 2^64
    // and one more than an unsigned 64-bit seed can hold. A negative seed must be refused, not
    // wrapped round to a huge one. /proc/self is a folder that takes no new files even from root,
    // whom ordinary permission bits would not stop. /dev/zero never ends, so reading it to the end
    // as a replay would not finish.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (try --help)"},
        {{"--seconds"}, "option --seconds needs a value (S)"},
        {{"--seconds", "soon"}, "option --seconds expects a number of seconds from 0 to 86400, got 'soon'"},
        {{"--seconds", "-1"}, "option --seconds expects a number of seconds from 0 to 86400, got '-1'"},
        {{"--seconds", "nan"}, "option --seconds expects a number of seconds from 0 to 86400, got 'nan'"},
        {{"--seconds", "inf"}, "option --seconds expects a number of seconds from 0 to 86400, got 'inf'"},
        {{"--seconds", "86401"}, "option --seconds expects a number of seconds from 0 to 86400, got '86401'"},
        {{"--seconds", "1e300"}, "option --seconds expects a number of seconds from 0 to 86400, got '1e300'"},
        {{"--seconds", " 5"}, "option --seconds expects a number of seconds from 0 to 86400, got ' 5'"},
        {{"--seconds", "0x10"}, "option --seconds expects a number of seconds from 0 to 86400, got '0x10'"},
        {{"--seed", "-1"}, "option --seed expects a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "1.5"}, "option --seed expects a whole number from 0 to 18446744073709551615, got '1.5'"},
        {{"--seed", "18446744073709551616"},
         "option --seed expects a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {{"--every", "-3"}, "option --every expects a whole number above 0, got '-3'"},
        {{"--prefs", ""}, "option --prefs expects a folder, got an empty value"},
        {{"--screenshot="}, "option --screenshot expects a file name, got an empty value"},
        {{"--record", ""}, "option --record expects a file name, got an empty value"},
        {{"--replay="}, "option --replay expects a file name, got an empty value"},
        // Outputs: a writable folder must be there to take them.
        {{"--screenshot", "{dir}/missing/end.png"}, "option --screenshot: folder '{dir}/missing' does not exist"},
        {{"--screenshot", "{dir}/file.txt/end.png"}, "option --screenshot: '{dir}/file.txt' is a file, not a folder"},
        {{"--screenshot", "{dir}/folder"}, "option --screenshot: '{dir}/folder' is a folder, not a file"},
        {{"--screenshot", "{dir}/folder/"}, "option --screenshot: '{dir}/folder/' names a folder, not a file"},
        {{"--screenshot", "{dir}/pipe"}, "option --screenshot: '{dir}/pipe' is a pipe, not a file"},
        {{"--screenshot", "/proc/self/end.png"}, "option --screenshot: folder '/proc/self' is not writable ("},
        {{"--record", "{dir}/missing/run.txt"}, "option --record: folder '{dir}/missing' does not exist"},
        {{"--record", "/dev/null"}, "option --record: '/dev/null' is a device, not a file"},
        {{"--screenshots", "{dir}/file.txt"}, "option --screenshots: '{dir}/file.txt' is a file, not a folder"},
        {{"--screenshots", "{dir}/missing/shots"},
         "option --screenshots: '{dir}/missing/shots' cannot be made: folder '{dir}/missing' does not exist"},
        {{"--prefs", "{dir}/file.txt"}, "option --prefs: '{dir}/file.txt' is a file, not a folder"},
        {{"--prefs", "{dir}/file.txt/prefs"},
         "option --prefs: '{dir}/file.txt/prefs' cannot be made: '{dir}/file.txt' is a file, not a folder"},
        {{"--prefs", "/proc/self"}, "option --prefs: folder '/proc/self' is not writable ("},
        // The replay: a regular file of bounded size.
        {{"--replay", "{dir}/missing.txt"}, "option --replay: '{dir}/missing.txt' does not exist"},
        {{"--replay", "{dir}/folder"}, "option --replay: '{dir}/folder' is a folder, not a file"},
        {{"--replay", "{dir}/pipe"}, "option --replay: '{dir}/pipe' is a pipe, not a file"},
        {{"--replay", "/dev/zero"}, "option --replay: '/dev/zero' is a device, not a file"},
        {{"--replay", "{dir}/huge.txt"}, "option --replay: '{dir}/huge.txt' is larger than 64 MB (67108865 bytes)"},
        // The first problem is the one told.
        {{"--headless", "--record", "{dir}/folder", "--replay", "{dir}/folder"},
         "option --record: '{dir}/folder' is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::string printed;
        EXPECT_EQ(Run(c.args, printed), 64);
        // rfind with position 0 matches only at the very start, so this is a "starts with" test; a
        // system's reason may follow the expected text.
        EXPECT_EQ(printed.rfind("quellan: " + Expand(c.line), 0), 0u) << printed;
        // One newline in all, and that one at the end, means a single complete line.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_TRUE(!printed.empty() && printed.back() == '\n') << printed;
    }
}

// Stops at Parse and ValidateOptions instead of going through App::Run, so accepted options start
// no game.
TEST_F(CommandLine, GoodPathsPassTheChecks) {
    const std::vector<std::string> good[] = {
        {"--screenshot", "{dir}/end.png", "--record", "{dir}/file.txt"},  // new, and replaced
        {"--screenshots", "{dir}/folder", "--prefs", "{dir}/new"},        // there, and made at start
        {"--screenshots", "{dir}/new/", "--screenshot", "end.png"},       // trailing slash, working folder
        {"--replay", "{dir}/file.txt", "--seconds", "0.5", "--seed", "18446744073709551615"},
    };
    for (const auto& args : good) {
        SCOPED_TRACE(testing::PrintToString(args));
        std::vector<std::string> expanded = {"quellan"};
        for (const std::string& a : args) expanded.push_back(Expand(a));
        std::vector<const char*> argv;
        for (const std::string& a : expanded) argv.push_back(a.c_str());
        OptionParser parser;
        AppOptions o;
        std::string error;
        ASSERT_TRUE(parser.Parse(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        EXPECT_TRUE(ValidateOptions(o, error)) << error;
    }
    // Two rows name "new" as a folder, once with a trailing slash. Validation accepts it because
    // its parent can take it, but must leave the making to the start of the run.
    EXPECT_FALSE(fs::exists(m_dir / "new")) << "checking makes nothing";
}

// Both command lines also name a path that would otherwise end in code 64. Exit code 0 shows that
// help and version are answered before paths are checked, whether the flag comes first or last.
TEST_F(CommandLine, HelpAndVersionNeedNoGoodPaths) {
    std::string printed;
    // Stdout is captured across both runs, while Run captures stderr by itself and overwrites
    // `printed` each time; the last check therefore sees the stderr of the --version run.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--record", "{dir}/missing/x", "--help"}, printed), 0);
    EXPECT_EQ(Run({"--version", "--replay", "{dir}/missing.txt"}, printed), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("usage: quellan"), std::string::npos);
    EXPECT_TRUE(printed.empty()) << printed;
}

// Headless time ignores both the clock and the target of 30, so each frame is the same length on a
// fast or slow machine.
TEST(FramePacer, HeadlessFramesAreExactlyOneSixtieth) {
    FramePacer pacer(true);
    pacer.SetTargetFrameRate(30);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 1.0 / 60.0);
}

// The wait is the target frame's length less the time already spent, and not below zero. After 10
// ms, 60 fps leaves about 6.7 ms and 30 fps about 23.3 ms; a frame that took 50 ms waits for
// nothing.
TEST(FramePacer, WaitsOutTheRestOfTheTargetFrame) {
    EXPECT_NEAR(FramePacer::WaitFor(0.010, 60), 1.0 / 60 - 0.010, 1e-9);
    EXPECT_NEAR(FramePacer::WaitFor(0.010, 30), 1.0 / 30 - 0.010, 1e-9);
    EXPECT_DOUBLE_EQ(FramePacer::WaitFor(0.050, 60), 0.0);
}

}  // namespace
}  // namespace eng
