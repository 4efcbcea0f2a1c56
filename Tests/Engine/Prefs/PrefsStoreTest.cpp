/*
 * Checks the preference store against real files: values go in through one store, and a second
 * store opened on the same folder shows what reached the disk. Other tests write damaged,
 * truncated or odd files by hand first, then check which keys survive, whether the backup fills
 * the gaps and how many warnings are logged. The fixture gives each test its own folder, and the
 * main file, its `.bak` and its `.tmp` inside it are the state the stores share. A LogCapture has
 * to exist before the call whose warnings it counts, so it is declared just ahead of Open or Save.
 */
#include "Engine/Prefs/PrefsStore.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The folder name joins the process id and the test name, so tests running in parallel processes
// don't touch each other's files. SetUp clears the folder but doesn't create it: a store opened
// there meets a missing folder, as on a first run.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("prefsinput-" + std::to_string(getpid()) + "-" + info->name());
        // A killed run skips TearDown and process ids get reused, so an old folder of the same
        // name may still hold files.
        fs::remove_all(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path File(const std::string& name = "prefs.json") const { return m_folder / name; }
    // Reads in binary, so comparisons between two files are byte for byte.
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Goes round the store to plant any bytes, replacing a file of that name. The temporary stream
    // closes at the end of its statement, so the text is on disk before a store opens it.
    void WriteRaw(const std::string& text, const std::string& name = "prefs.json") {
        fs::create_directories(m_folder);
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }
    // Counts warnings alone; lines of other levels don't disturb the exact counts the tests
    // expect.
    static int Warnings(const LogCapture& log) {
        int n = 0;
        for (auto& [level, text] : log.Lines()) n += level == LogLevel::Warning;
        return n;
    }
    // A store with a little of everything, saved once.
    void SaveSample() {
        PrefsStore s;
        ASSERT_TRUE(s.Open(m_folder));
        // Later tests count on these five keys and on the value 37. As the folder starts empty,
        // this first save leaves no backup, so tests that damage the file afterwards see what the
        // file alone gives.
        s.SetInt("Achievements", 37);
        // Too large for 32 bits, so a narrower integer anywhere on the way would show.
        s.SetInt("QUELSCORE0", 9'000'000'000'123LL);
        s.SetFloat("MasterVol", -12.5f);
        s.SetString("QUELSCORENAME0", "ZED");
        s.SetInt("BLOOM_SETTING_CHANGED", 1);
        ASSERT_TRUE(s.Save());
    }

    fs::path m_folder;
};

TEST_F(PrefsStoreTest, AllThreeTypesSurviveSaveAndLoadExactly) {
    // The ends of the 64-bit range: a trip through a double would round the largest value up to
    // 2^63 and lose it.
    const int64_t big = std::numeric_limits<int64_t>::max();
    const int64_t small = std::numeric_limits<int64_t>::min();
    const float floats[] = {0.1f, 1.0f, -0.0f, 3.4e38f, 1e-30f, -12.345678f};
    // Holds what JSON has to escape, plus a two-byte UTF-8 character. The line break must not
    // reach the file raw, or the newline count at the end of the test would be off.
    const std::string text = "tab\t \"quote\" back\\slash\nnew line \xC3\xA9";
    {
        // This store is gone before the next one opens, so the values below can come from the file
        // alone.
        PrefsStore s;
        ASSERT_TRUE(s.Open(m_folder));
        s.SetInt("big", big);
        s.SetInt("small", small);
        for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
        s.SetString("text", text);
        s.SetString("empty", "");
        ASSERT_TRUE(s.Save());
    }
    PrefsStore s;
    LogCapture log;
    ASSERT_TRUE(s.Open(m_folder));
    EXPECT_EQ(Warnings(log), 0);
    EXPECT_EQ(s.GetInt("big"), big);
    EXPECT_EQ(s.GetInt("small"), small);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float f = s.GetFloat("f" + std::to_string(i), 99.0f);
        // Compares the bits, since == would accept 0.0 where -0.0 was saved.
        EXPECT_EQ(std::memcmp(&f, &floats[i], sizeof f), 0) << "float " << i << " read " << f;
    }
    EXPECT_EQ(s.GetString("text"), text);
    EXPECT_TRUE(s.HasKey("empty"));
    // An empty string is a stored value, so the default must not replace it.
    EXPECT_EQ(s.GetString("empty", "x"), "");
    EXPECT_FALSE(s.HasUnsavedChanges());

    // One key per line, so that a damaged file can be salvaged line by line.
    std::string file = ReadAll(File());
    // The two extra newlines belong to the lines with the braces: 10 keys here give 12.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(s.Values().size()) + 2);
}

TEST_F(PrefsStoreTest, AbsentKeysAndWrongTypesReadAsTheDefault) {
    PrefsStore s;  // never opened: works in memory
    s.SetInt("int", 7);
    s.SetFloat("float", 2.5f);
    s.SetString("text", "abc");
    struct Case {
        const char* key;
        int64_t asInt;
        float asFloat;
        const char* asText;
    };
    // The defaults of -1 and "dflt" differ from the stored values and from zero, so a fallback
    // can't be mistaken for a conversion.
    const Case cases[] = {
        {"int", 7, 7.0f, "dflt"},     // an integer read as float converts
        {"float", -1, 2.5f, "dflt"},  // a float never truncates into an integer
        {"text", -1, -1.0f, "abc"},
        {"missing", -1, -1.0f, "dflt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(s.GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(s.GetString(c.key, "dflt"), c.asText) << c.key;
    }
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetString("missing"), "");

    // Setting with another type replaces the type.
    s.SetString("int", "now text");
    EXPECT_EQ(s.GetInt("int", -1), -1);
    EXPECT_EQ(s.GetString("int"), "now text");
}

// Reload drops what is in memory, so the checks after it see the file. The backup still holds keys
// after DeleteAll is saved, yet the store stays empty: a whole file with no keys is not damage and
// is not filled from the backup.
TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    SaveSample();
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    s.DeleteKey("MasterVol");
    s.DeleteKey("not there");
    ASSERT_TRUE(s.Save());
    s.Reload();
    EXPECT_FALSE(s.HasKey("MasterVol"));
    EXPECT_TRUE(s.HasKey("Achievements"));
    s.DeleteAll();
    ASSERT_TRUE(s.Save());
    s.Reload();
    EXPECT_TRUE(s.Values().empty());
}

// Two levels of the path don't exist yet. Open still succeeds, and after the save the file is
// there with both folders.
TEST_F(PrefsStoreTest, MissingFileIsAFirstRunWithoutWarning) {
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder / "new" / "folder"));
    EXPECT_TRUE(s.Values().empty());
    EXPECT_EQ(Warnings(log), 0);
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(fs::exists(m_folder / "new" / "folder" / "prefs.json"));
}

TEST_F(PrefsStoreTest, SecondSaveKeepsThePreviousFileAsBackup) {
    SaveSample();
    EXPECT_FALSE(fs::exists(File("prefs.json.bak")));
    const std::string first = ReadAll(File());
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    s.SetInt("Achievements", 38);
    ASSERT_TRUE(s.Save());
    // The backup is the earlier file byte for byte, not a rewrite of its values.
    EXPECT_EQ(ReadAll(File("prefs.json.bak")), first);
    EXPECT_NE(ReadAll(File()), first);
    EXPECT_FALSE(fs::exists(File("prefs.json.tmp")));
}

TEST_F(PrefsStoreTest, GarbledLinesDropOnlyTheirKeysWithOneWarning) {
    WriteRaw(
        "{\n"
        "\"Achievements\": 5,\n"
        "\"MasterVol\": -3.5,\n"
        "\"QUELSCORE0\": 12@#$%,\n"
        "\x01\x02garbage without quotes\n"
        "\"QUELSCORENAME0\": \"ABC\",\n"
        "\"Flag\": true\n"
        "}\n");
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    EXPECT_EQ(s.GetInt("Achievements"), 5);
    EXPECT_EQ(s.GetFloat("MasterVol"), -3.5f);
    EXPECT_EQ(s.GetString("QUELSCORENAME0"), "ABC");
    EXPECT_FALSE(s.HasKey("QUELSCORE0"));
    EXPECT_FALSE(s.HasKey("Flag"));
    ASSERT_EQ(Warnings(log), 1);
    EXPECT_TRUE(log.Contains("\"QUELSCORE0\""));
    EXPECT_TRUE(log.Contains("line 5"));
    EXPECT_TRUE(log.Contains("\"Flag\""));
}

TEST_F(PrefsStoreTest, UnsupportedValuesInAValidFileDropWithOneWarning) {
    // Only `a` fits the store. `e` is 2^64-1, above the largest signed 64-bit integer, and `f` is
    // beyond the range of a float; both are dropped, not clamped.
    WriteRaw(R"({"a": 1, "b": null, "c": [1, 2], "d": {"x": 1}, "e": 18446744073709551615, "f": 1e300})");
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    EXPECT_EQ(s.Values().size(), 1u);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(Warnings(log), 1);
}

TEST_F(PrefsStoreTest, EveryTruncationKeepsTheCompleteLinesAndWarnsOnce) {
    SaveSample();
    const std::string full = ReadAll(File());
    // Read while the file is still whole, to give the right values for each cut below.
    PrefsStore reference;
    ASSERT_TRUE(reference.Open(m_folder));

    // Stops short of cutting just the final newline, because that file is still complete and would
    // give no warning. A cut inside a number matters most: 37 cut to 3 must be dropped, not read
    // as 3.
    for (size_t cut = 0; cut < full.size() - 1; ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        WriteRaw(full.substr(0, cut));
        LogCapture log;
        PrefsStore s;
        ASSERT_TRUE(s.Open(m_folder));
        EXPECT_EQ(Warnings(log), 1);
        // Whatever was read is right; every line that was complete before the cut was read.
        for (auto& [key, value] : s.Values()) EXPECT_EQ(value, reference.Values().at(key)) << key;
        std::string_view kept(full.data(), cut);
        size_t completeLines = std::count(kept.begin(), kept.end(), '\n');
        // The first complete line is the opening brace, so three complete lines promise two keys.
        // The check below is "at least", since a cut just before a newline can leave one more
        // readable value.
        size_t expectedKeys = completeLines > 1 ? std::min(completeLines - 1, reference.Values().size()) : 0;
        EXPECT_GE(s.Values().size(), expectedKeys);
    }
}

// The file holds 40 and its backup 37 for the same key, which shows where each value came from.
// The test needs the Achievements line to lie whole in the first half of the file.
TEST_F(PrefsStoreTest, TruncatedFileIsCompletedFromTheBackup) {
    SaveSample();
    {
        PrefsStore s;
        ASSERT_TRUE(s.Open(m_folder));
        s.SetInt("Achievements", 40);
        ASSERT_TRUE(s.Save());
    }
    const std::string full = ReadAll(File());
    WriteRaw(full.substr(0, full.size() / 2));
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    EXPECT_EQ(s.Values().size(), 5u);
    EXPECT_EQ(s.GetInt("Achievements"), 40);  // the newer, readable value wins over the backup
    EXPECT_EQ(s.GetInt("QUELSCORE0"), 9'000'000'000'123LL);
    EXPECT_EQ(s.GetString("QUELSCORENAME0"), "ZED");
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_TRUE(log.Contains("restored from prefs.json.bak"));

    // Saving now must not replace the good backup with the damaged file.
    const std::string backup = ReadAll(File("prefs.json.bak"));
    // A normal save turns the current file into the backup; after a damaged read that step has to
    // be left out.
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadAll(File("prefs.json.bak")), backup);
}

// Open clears leftover temporary files that carry the store's own file names and leaves other
// names alone. It gives no warning, because the main file is whole and nothing was lost.
TEST_F(PrefsStoreTest, SaveKilledBeforeTheRenameLeavesTheOldFile) {
    SaveSample();
    WriteRaw("{\n\"Achievements\": 99,\n\"QUELSC", "prefs.json.tmp");  // a torn temporary file
    WriteRaw("{\n\"Achiev", "prefs.json.bak.tmp");                     // and a torn backup
    WriteRaw("not ours", "notes.tmp");
    fs::create_directories(File("prefs.json.saved.tmp"));  // a folder is never removed
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    EXPECT_EQ(s.GetInt("Achievements"), 37);
    EXPECT_EQ(Warnings(log), 0);
    EXPECT_FALSE(fs::exists(File("prefs.json.tmp")));
    EXPECT_FALSE(fs::exists(File("prefs.json.bak.tmp")));
    EXPECT_TRUE(fs::exists(File("notes.tmp")));
    EXPECT_TRUE(fs::is_directory(File("prefs.json.saved.tmp")));

    // One left behind while the game runs goes at the next save.
    WriteRaw("{\n\"Achiev", "prefs.json.bak.tmp");
    s.SetInt("Achievements", 41);
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(fs::exists(File("prefs.json.bak.tmp")));
    s.Reload();
    EXPECT_EQ(s.GetInt("Achievements"), 41);
}

TEST_F(PrefsStoreTest, SaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    SaveSample();
    // Each round a child process saves over and over and is killed after a different number
    // of saves, wherever it is in the next one. The file it leaves is always whole.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Read before the child starts: opening the store clears temporary files, and so would
        // pull the one the child is writing from under it.
        const int64_t before = [&] {
            // The store lives inside the lambda, so it is gone before the fork.
            PrefsStore s;
            s.Open(m_folder);
            return s.GetInt("Achievements");
        }();
        // The child sends one byte after each finished save, so the bytes read by the parent are a
        // lower bound on the saves done.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Log::SetQuiet(true);
            PrefsStore s;
            if (!s.Open(m_folder)) _exit(1);
            for (int64_t i = s.GetInt("Achievements") + 1;; ++i) {
                s.SetInt("Achievements", i);
                // The padding length follows from the counter, from 0 to 6000 characters, so a
                // file mixing two saves would show a mismatch. A counter of 38 goes with 38 % 7 =
                // 3, or 3000 characters.
                s.SetString("Padding", std::string(static_cast<size_t>(i % 7) * 1000, 'x'));
                // _exit ends the child without running the parent's test teardown or exit handlers
                // in the copied process.
                if (!s.Save() || write(fds[1], "s", 1) != 1) _exit(1);
            }
        }
        // With the parent's copy of the write end closed, read returns 0 if the child dies early,
        // where it would otherwise wait for ever.
        close(fds[1]);
        char c;
        for (int saves = 0; saves < 1 + 3 * round; ++saves) ASSERT_EQ(read(fds[0], &c, 1), 1);
        kill(child, SIGKILL);
        // The child must be gone before the folder is opened again, as Open removes temporary
        // files.
        waitpid(child, nullptr, 0);
        close(fds[0]);

        LogCapture log;
        PrefsStore s;
        ASSERT_TRUE(s.Open(m_folder));
        EXPECT_EQ(Warnings(log), 0);
        const int64_t saved = s.GetInt("Achievements");
        // In round 2 the parent waits for 7 bytes, so the value is at least before + 7. It may be
        // higher, since the child keeps saving until the signal lands.
        EXPECT_GE(saved, before + 1 + 3 * round);
        EXPECT_EQ(s.GetString("Padding").size(), static_cast<size_t>(saved % 7) * 1000);
        EXPECT_TRUE(PrefsFile::Parse(ReadAll(File("prefs.json.bak"))).IsClean());
    }
}

// Opening a pipe that has no writer would block and /dev/zero never ends, so a store that simply
// read the path would hang here. In each case it starts empty, says why once and refuses to save,
// leaving what it found in place.
TEST_F(PrefsStoreTest, AFileThatCannotBeReadIsNeitherAFirstRunNorSavedOver) {
    // The tests run as root, who may open any file, so an open failure (no permission, say)
    // is made with a link that points at itself.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> put;
        const char* reason;
    } cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "is a folder"},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
        {"endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
        {"open failure", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "cannot be opened"},
        {"too large",
         [](const fs::path& p) {
             // The spaces alone reach the limit, so the text around them puts the file just over
             // it.
             std::ofstream(p, std::ios::binary) << "{\n\"Achievements\": 5,\n"
                                                << std::string(PrefsFile::kMaxFileBytes, ' ') << "}\n";
         },
         "larger than 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        c.put(File());
        // symlink_status looks at the link itself, so a link replaced by a regular file would be
        // noticed.
        const fs::file_type typeBefore = fs::symlink_status(File()).type();
        // Only the large file is read, because reading the pipe or the device here would never
        // finish.
        const std::string textBefore = c.what == std::string("too large") ? ReadAll(File()) : "";

        LogCapture log;
        PrefsStore s;
        ASSERT_TRUE(s.Open(m_folder));
        EXPECT_EQ(Warnings(log), 1);
        EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines()[0].second);
        EXPECT_TRUE(s.Values().empty()) << "the defaults";
        EXPECT_TRUE(s.SavingBlocked());

        // The game's first-run writes and its save at exit change nothing on the disk.
        s.SetInt("Achievements", 0);
        EXPECT_FALSE(s.Save());
        EXPECT_EQ(s.GetInt("Achievements", -1), 0) << "still kept in memory";
        EXPECT_EQ(Warnings(log), 1) << "said once";
        EXPECT_EQ(fs::symlink_status(File()).type(), typeBefore);
        if (!textBefore.empty()) {
            // A plain comparison keeps a failure from printing a megabyte of text twice.
            EXPECT_TRUE(ReadAll(File()) == textBefore);
        }
        EXPECT_FALSE(fs::exists(File("prefs.json.tmp")));
        EXPECT_FALSE(fs::exists(File("prefs.json.bak")));
    }
}

// The file was fine when the store opened it, so Save has to look again at what is there now and
// not rely on what Open saw.
TEST_F(PrefsStoreTest, SaveLeavesAloneWhatTookTheFilesPlace) {
    SaveSample();
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    fs::remove(File());
    ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
    LogCapture log;
    s.SetInt("Achievements", 50);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_TRUE(log.Contains("is a pipe"));
    EXPECT_EQ(fs::symlink_status(File()).type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(File("prefs.json.tmp")));
}

TEST_F(PrefsStoreTest, FailedSaveKeepsValuesAndReportsIt) {
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    s.SetInt("a", 1);
    fs::remove_all(m_folder);
    // A regular file in the folder's place makes the save fail even for root, which a permission
    // change would not.
    std::ofstream(m_folder) << "a file where the folder was";
    LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    // The changes still count as unsaved, so the caller can tell that they have not reached the
    // disk.
    EXPECT_TRUE(s.HasUnsavedChanges());
    fs::remove(m_folder);
}

// JSON has no way to write NaN or infinity. Each refused call warns by itself and leaves the
// earlier 1.5 in place.
TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefused) {
    PrefsStore s;
    s.SetFloat("v", 1.5f);
    LogCapture log;
    s.SetFloat("v", std::numeric_limits<float>::quiet_NaN());
    s.SetFloat("v", std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.GetFloat("v"), 1.5f);
    EXPECT_EQ(Warnings(log), 2);
}

TEST_F(PrefsStoreTest, WhollyGarbledFilesNeverStopTheGame) {
    // Each case: file contents, keys that must still read. One warning every time.
    using namespace std::string_literals;  // the contents hold NUL bytes
    // The `s` suffix keeps the full length; without it a string would end at its first NUL. An
    // empty file counts as damage and warns, unlike a missing one.
    const struct {
        std::string text;
        std::vector<std::string> kept;
    } cases[] = {
        {"", {}},
        {"\0\0\0\0\0\0"s, {}},
        {"\xff\xfe\x00\x01 random bytes \x80\x81"s, {}},
        {"[1, 2, 3]", {}},
        {"null", {}},
        {"\"just a string\"", {}},
        {"{\n\"Achievements\": 5,\n\"MasterVol\": -3.5,\n", {"Achievements", "MasterVol"}},  // lost its end
        {"{\n\"Achievements\": 5,\n\x00\x00\x00\x00\n\"QUELSCORENAME0\": \"ABC\"\n}\n"s,
         {"Achievements", "QUELSCORENAME0"}},
        {"\"Achievements\": 5,\n}}}}\n", {"Achievements"}},  // lost its start
        {"{\n\"Achievements\": 5,\n\"Achievements\": \"oops\",\n\"MasterVol\": [\n}\n", {"Achievements"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        // Clears the files of the previous case, whose backup could otherwise fill in keys for
        // this one.
        fs::remove_all(m_folder);
        WriteRaw(c.text);
        LogCapture log;
        PrefsStore s;
        ASSERT_TRUE(s.Open(m_folder));
        EXPECT_EQ(Warnings(log), 1);
        // Together with the key checks below, the count shows that nothing beyond the listed keys
        // was read.
        EXPECT_EQ(s.Values().size(), c.kept.size());
        for (const std::string& key : c.kept) EXPECT_TRUE(s.HasKey(key)) << key;
        // Whatever survived, the next save writes a clean file that reads without a warning.
        s.SetInt("fresh", 1);
        ASSERT_TRUE(s.Save());
        LogCapture again;
        PrefsStore reread;
        ASSERT_TRUE(reread.Open(m_folder));
        EXPECT_EQ(Warnings(again), 0);
        EXPECT_EQ(reread.Values(), s.Values());
    }
}

// The missing closing brace makes this a damaged file. Of the two readable lines for one key the
// later wins, so 7 replaces 5, and the key without a value is named in the warning.
TEST_F(PrefsStoreTest, DuplicateKeysInASalvagedFileTakeTheLastReadableValue) {
    WriteRaw("{\n\"Achievements\": 5,\n\"Achievements\": 7,\n\"Broken\": \n");
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    EXPECT_EQ(s.GetInt("Achievements"), 7);
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_TRUE(log.Contains("\"Broken\""));
}

// The main file gives nothing, and the backup, itself cut off, gives its one complete line. Damage
// in both still makes a single warning.
TEST_F(PrefsStoreTest, GarbledFileAndGarbledBackupStillOpen) {
    WriteRaw("\x01\x02\x03", "prefs.json");
    WriteRaw("{\n\"Achievements\": 9,\n###", "prefs.json.bak");
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    EXPECT_EQ(s.GetInt("Achievements"), 9);  // what the backup still had
    EXPECT_EQ(Warnings(log), 1);
}

TEST_F(PrefsStoreTest, MissingFileWithABackupRestoresIt) {
    SaveSample();
    {
        PrefsStore s;
        ASSERT_TRUE(s.Open(m_folder));
        s.SetInt("Achievements", 38);
        ASSERT_TRUE(s.Save());  // the sample is now the backup
    }
    fs::remove(File());
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.Open(m_folder));
    // The backup is one save behind, so this is 37 and not the 38 that was lost with the file. A
    // missing file with a backup beside it is treated as a loss, not as a first run, hence the
    // warning.
    EXPECT_EQ(s.GetInt("Achievements"), 37);
    EXPECT_EQ(s.GetString("QUELSCORENAME0"), "ZED");
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_TRUE(log.Contains("missing"));
}

TEST_F(PrefsStoreTest, OpenDefaultUsesTheUsersPrefFolder) {
    const char* old = getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    PrefsStore s;
    // The result is checked only after the variable is restored, since a failed ASSERT returns at
    // once and would leave later tests with the changed environment.
    const bool opened = s.OpenDefault("TestOrg", "TestApp");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(opened);
    // Both sides are normalised, so a symbolic link in the temporary path or a different spelling
    // of the same folder doesn't fail the test.
    EXPECT_EQ(fs::weakly_canonical(s.FilePath().parent_path()), fs::weakly_canonical(m_folder / "TestOrg" / "TestApp"));
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(fs::exists(m_folder / "TestOrg" / "TestApp" / "prefs.json"));
}

TEST_F(PrefsStoreTest, GlobalStoreIsOneInstance) { EXPECT_EQ(&PrefsStore::Global(), &PrefsStore::Global()); }

}  // namespace
}  // namespace eng
