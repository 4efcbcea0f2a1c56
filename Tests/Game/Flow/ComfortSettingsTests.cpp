// The comfort settings, played through the real screens: each row changes what it should,
// is stored under its key and survives a restart; an old preferences file plays as before;
// and with flash reduction on, real play of both games keeps the picture's brightness calm.
#include "FlowTestKit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Engine/Core/Transform.h"
#include "Engine/Render/FlashLimiter.h"
#include "Engine/UI/UISystem.h"
#include "Global/Core/ComfortSettings.h"
#include "Global/GameCamera.h"
#include "UI/ComfortSettingsScreen.h"
#include "UI/InGamePauseScreen.h"

namespace flowtest {
namespace {

// ---- the brightness check -----------------------------------------------------------------

// What counts as a flash: the mean luminance rising and falling (or falling and rising) by a
// tenth of full brightness each way. Three flashes in a second are six such changes.
constexpr float kFlashChange = 0.1f;
// The limit is inclusive: six changes inside a window still pass, the seventh fails.
constexpr int kMostChangesInASecond = 6;
// The limiter's step, with room for the read-back weights differing in the last digit.
constexpr float kMostStepPerFrame = 0.01f;

// Both values stay zero when there are no frames or just one, which reads as calm, so a caller
// that expects real play must check the number of frames itself.
struct BrightnessReport {
    float fLargestStep = 0;
    int iMostChangesInASecond = 0;
};

// Walks the means once, keeping the lowest and highest value since the last counted change. After
// a counted fall only a rise can count next, and the other way round, so one long fade is one
// change however deep it goes. For 0.1, 0.35, 0.1 the second frame completes a rise of 0.25 and
// the third a fall of 0.25: two changes, with a largest step of 0.25.
BrightnessReport Check(const std::vector<float>& aMeans) {
    BrightnessReport r;
    std::vector<size_t> changes;  // frames where a change of kFlashChange completed
    // The empty check has to come before the read of element 0; both extremes start at the first
    // frame, so its own level is not a change.
    float lo = aMeans.empty() ? 0 : aMeans[0], hi = lo;
    // Zero means no change has been counted yet, so the first one may go either way; afterwards 1
    // is a rise and -1 a fall.
    int direction = 0;
    for (size_t i = 0; i < aMeans.size(); ++i) {
        const float v = aMeans[i];
        if (i > 0) r.fLargestStep = std::max(r.fLargestStep, std::fabs(v - aMeans[i - 1]));
        hi = std::max(hi, v);
        lo = std::min(lo, v);
        // Both extremes restart at the current value, so the next change is measured from the
        // turning point that follows and not from an older peak or trough.
        if (direction >= 0 && hi - v >= kFlashChange) changes.push_back(i), direction = -1, lo = hi = v;
        else if (direction <= 0 && v - lo >= kFlashChange) changes.push_back(i), direction = 1, lo = hi = v;
    }
    // A window slides over the frame numbers of the changes and holds those at most 59 frames
    // apart, one second at 60 frames a second. Changes at frames 6, 12, 18 and so on give ten in a
    // window, since 54 frames separate the first from the tenth and the eleventh is 60 away. The
    // inner loop ends at the latest when first reaches i, where the difference is 0.
    for (size_t i = 0, first = 0; i < changes.size(); ++i) {
        while (changes[i] - changes[first] >= 60) ++first;
        r.iMostChangesInASecond = std::max(r.iMostChangesInASecond, static_cast<int>(i - first + 1));
    }
    return r;
}

// Each level is held for iPeriod frames, starting with the low one, so a full cycle takes twice
// that: a period of 6 is 12 frames, or 5 cycles a second. The period must not be zero, as it
// divides.
std::vector<float> Strobe(int iFrames, int iPeriod, float fLow, float fHigh) {
    std::vector<float> v;
    for (int i = 0; i < iFrames; ++i) v.push_back((i / iPeriod) % 2 ? fHigh : fLow);
    return v;
}

TEST(BrightnessCheck, TellsCalmPicturesFromFlashingOnes) {
    struct Case {
        const char* sName;
        std::vector<float> aMeans;
        bool bCalm;
    };
    // A triangle wave: 0.1 up to 0.58 in 60 frames and back in the next 60. Its steps of 0.008
    // stay under the limit of 0.01, and its changes complete 60 frames apart, at 13, 73, 133 and
    // 193, so no window holds more than one.
    std::vector<float> ramp;
    for (int i = 0; i < 240; ++i)
        ramp.push_back(0.1f + 0.008f * static_cast<float>(i % 120 < 60 ? i % 60 : 60 - i % 60));
    const Case cases[] = {
        {"steady", std::vector<float>(120, 0.3f), true},
        {"a slow fade up and down", ramp, true},
        {"one white-out in a frame", {0.1f, 0.1f, 0.9f, 0.9f, 0.9f}, false},
        {"a strobe of 5 a second, soft edges but deep", Strobe(120, 6, 0.1f, 0.35f), false},
        {"small flicker under a tenth", Strobe(120, 2, 0.30f, 0.305f), true},
    };
    for (const Case& c : cases) {
        const BrightnessReport r = Check(c.aMeans);
        // Both limits must hold. The single white-out has just one change but a step of 0.8, so
        // the step limit alone catches it; the small flicker steps by 0.005 and never gathers a
        // change.
        const bool calm = r.fLargestStep <= kMostStepPerFrame && r.iMostChangesInASecond <= kMostChangesInASecond;
        EXPECT_EQ(calm, c.bCalm) << c.sName << ": step " << r.fLargestStep << ", " << r.iMostChangesInASecond
                                 << " changes in a second";
    }
}

TEST(FlashLimiter, KeepsEachStepAndMovesTowardTheNewPicture) {
    constexpr int w = 16, h = 8;
    std::vector<uint32_t> black(w * h, 0xFF000000u), white(w * h, 0xFFFFFFFFu);
    eng::FlashLimiter limiter;
    // The last argument is the frame number. It runs on by one in the loop below, and the final
    // call jumps ahead to stand for a long gap.
    limiter.Apply(black.data(), w, h, w, 1);
    EXPECT_FLOAT_EQ(limiter.ShownMean(), 0.0f) << "the first picture is shown as it is";
    float before = 0.0f;
    for (uint64_t frame = 2; frame < 200; ++frame) {
        // Each frame gets a new white copy, so whatever Apply writes into the buffer cannot feed
        // into the next frame's input.
        std::vector<uint32_t> picture = white;
        limiter.Apply(picture.data(), w, h, w, frame);
        // The small allowance is for float rounding in the difference of two means.
        EXPECT_LE(limiter.ShownMean() - before, eng::FlashLimiter::kStepPerFrame + 1e-6f) << "frame " << frame;
        EXPECT_GE(limiter.ShownMean(), before) << "frame " << frame;
        before = limiter.ShownMean();
    }
    // The loop has applied 198 white frames by now, so the mean must have climbed by 0.005 a frame
    // or more on average.
    EXPECT_GT(before, 0.99f) << "a lasting change arrives in the end";
    std::vector<uint32_t> picture = black;
    limiter.Apply(picture.data(), w, h, w, 1000);
    EXPECT_FLOAT_EQ(limiter.ShownMean(), 0.0f) << "after many frames not drawn, the change is allowed at once";
}

// ---- the screen, from the pause screen of game B ------------------------------------------

class ComfortFlowTest : public FlowTest {
protected:
    void PauseBrakkus() {
        BootToBrakkusGame();
        // An ASSERT inside a helper leaves only that helper, so a failed boot has to be noticed
        // here before play goes on.
        if (HasFatalFailure()) return;
        RunSeconds(2.5f);
        ASSERT_TRUE(GameMode::CanPause());
        GameMode::PauseGame();
        RunFrames(10);
        ASSERT_TRUE(Game()->GetPauseScreen()->IsShowing());
    }
    eng::GameObject* PauseButton(std::string_view name) {
        return Game()->GetPauseScreen()->transform().Find(std::string("Screen/Panel/") + std::string(name));
    }
    ComfortSettingsScreen* Screen() { return ComfortSettingsScreen::Current(); }
    // Gives null when no comfort screen exists; SubmitOn turns that into a test failure before it
    // uses the object.
    eng::GameObject* Row(std::string_view name) {
        return Screen() ? Screen()->transform().Find(std::string("Screen/Panel/") + std::string(name)) : nullptr;
    }
    /// Selects `go` and presses Submit on it, as the player does.
    void SubmitOn(eng::GameObject* go) {
        ASSERT_NE(go, nullptr);
        eng::UISystem::Current()->SetSelected(go);
        RunFrames(1);
        Press("Submit");
    }
    void OpenFromPause() {
        SubmitOn(PauseButton("Settings"));
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(Screen()->IsShowing());
    }
    // Reads the preferences store and not the setting's variable, so a row that changes the value
    // without saving it is noticed.
    int64_t Stored(std::string_view key) { return GameGlobals::Store().GetInt(key); }
    /// Farthest the camera strays from its resting origin over some frames of a full shake.
    float Sway() {
        GameCamera* camera = GameCamera::Current();
        // A negative result fails the checks for no sway as well as those for some sway, so a
        // missing camera cannot pass as a still one.
        if (!camera) return -1.0f;
        float most = 0.0f;
        for (int i = 0; i < 30; ++i) {
            // Set again before each frame, so the shake is at full amplitude throughout, whatever
            // the camera does to the value in between.
            camera->m_fCamShakeAmplitude = 1.0f;
            RunFrames(1);
            const eng::Vec3 p = camera->transform().Position(), o = GameCamera::vCameraOrigin();
            most = std::max(most, std::hypot(p.x - o.x, p.y - o.y));
        }
        // Leaves no shake behind for the steps that follow.
        camera->m_fCamShakeAmplitude = 0.0f;
        return most;
    }
};

TEST_F(ComfortFlowTest, EachRowChangesStoresAndShowsItsSetting) {
    PauseBrakkus();
    OpenFromPause();
    EXPECT_FALSE(Game()->GetPauseScreen()->transform().Find("EventSystem")->ActiveSelf()) << "the pause screen waits";
    eng::Renderer& r = Sys().renderer;
    // Measured before any row is touched, so this is the sway of the default setting.
    const float fullSway = Sway();
    EXPECT_GT(fullSway, 0.5f * Types::s_fCAM_ShakeDistanceScale) << "full: as the game always shook";

    struct Step {
        const char* sRow;
        std::string_view sKey;
        int64_t iStored;
        const char* sShown;  // the row's value text, or "" for a toggle
        std::function<void()> checkEffect;
    };
    // The order matters, because each entry is one press on a row that cycles from where the last
    // press left it: shake goes from full to off, half and full again, the CRT strength from full
    // to off and light. The values left at the end are the ones expected after the restart.
    const Step steps[] = {
        {"ScreenShake", ComfortSettings::s_sScreenShake_PlayerPrefs_Key, 0, "OFF", [&] { EXPECT_EQ(Sway(), 0.0f); }},
        {"ScreenShake", ComfortSettings::s_sScreenShake_PlayerPrefs_Key, 1, "HALF",
         [&] {
             const float half = Sway();
             EXPECT_GT(half, 0.0f);
             // Half strength may reach at most half the distance scale, while the full sway above
             // had to exceed that same half, so the two settings cannot be mistaken for each
             // other.
             EXPECT_LE(half, 0.5f * Types::s_fCAM_ShakeDistanceScale + 1e-5f);
         }},
        {"ScreenShake", ComfortSettings::s_sScreenShake_PlayerPrefs_Key, 2, "FULL", [&] { EXPECT_GT(Sway(), 0.0f); }},
        {"FlashReduction", ComfortSettings::s_sFlashReduction_PlayerPrefs_Key, 1, "",
         [&] { EXPECT_TRUE(r.FlashLimit()); }},
        {"CrtStrength", ComfortSettings::s_sCrtStrength_PlayerPrefs_Key, 0, "OFF",
         [&] { EXPECT_EQ(r.CrtStrength(), 0.0f); }},
        {"CrtStrength", ComfortSettings::s_sCrtStrength_PlayerPrefs_Key, 1, "LIGHT",
         [&] { EXPECT_EQ(r.CrtStrength(), 0.5f); }},
        {"Rumble", ComfortSettings::s_sRumble_PlayerPrefs_Key, 1, "",
         [&] { EXPECT_EQ(ComfortSettings::s_iRumblesRequested, 1u) << "a knock to feel it by"; }},
    };
    for (const Step& s : steps) {
        SubmitOn(Row(s.sRow));
        EXPECT_EQ(Stored(s.sKey), s.iStored) << s.sRow;
        if (*s.sShown) {
            auto* value = Row(s.sRow)->transform().Find("Value");
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->GetComponent<eng::UIText>()->Text(), s.sShown) << s.sRow;
        }
        s.checkEffect();
    }

    SubmitOn(Row("Back"));
    EXPECT_FALSE(Screen()->IsShowing());
    EXPECT_TRUE(Game()->GetPauseScreen()->IsShowing());
    EXPECT_TRUE(TimerManager::IsPaused()) << "back on the pause screen, still paused";
    EXPECT_EQ(eng::UISystem::Current()->Selected()->gameObject(), PauseButton("Settings"));

    // All four come back after a restart.
    Restart();
    // The settings are now read back from the preferences. The renderer is fetched again through
    // Sys() because the earlier reference was taken before the restart.
    Boot();
    RunFrames(2);
    EXPECT_EQ(ComfortSettings::s_iScreenShake, EScreenShake::_FULL);
    EXPECT_TRUE(ComfortSettings::s_bFlashReduction);
    EXPECT_EQ(ComfortSettings::s_iCrtStrength, ECrtStrength::_LIGHT);
    EXPECT_TRUE(ComfortSettings::s_bRumble);
    EXPECT_TRUE(Sys().renderer.FlashLimit());
    EXPECT_EQ(Sys().renderer.CrtStrength(), 0.5f);
}

TEST_F(ComfortFlowTest, RumbleComesWithDeathsOnlyWhenSwitchedOn) {
    for (bool bOn : {false, true}) {
        ComfortSettings::s_bRumble = bOn;
        // The counter adds up over calls, so it starts from zero in each pass; the large hit and
        // the death then make two requests when rumble is on.
        ComfortSettings::s_iRumblesRequested = 0;
        ComfortSettings::RumbleForHit(Types::s_fCAM_SmallEnemyShakeAmount);
        EXPECT_EQ(ComfortSettings::s_iRumblesRequested, 0u) << "a small pop that leaves the camera still";
        ComfortSettings::RumbleForHit(Types::s_fCAM_LargeEnemyShakeAmount);
        ComfortSettings::RumbleForDeath();
        EXPECT_EQ(ComfortSettings::s_iRumblesRequested, bOn ? 2u : 0u) << (bOn ? "on" : "off");
    }
}

TEST_F(ComfortFlowTest, GoingOnFromUnderTheScreenClosesIt) {
    PauseBrakkus();
    OpenFromPause();
    // Resumes the game directly, without the screen's own Back row, so the comfort screen has to
    // notice by itself within the next two frames.
    GameMode::UnPauseGame();  // what the player's Back press does in play
    RunFrames(2);
    EXPECT_FALSE(Screen()->IsShowing());
    EXPECT_FALSE(TimerManager::IsPaused());
}

TEST_F(ComfortFlowTest, AnOldFileLoadsAsBeforeAndBadValuesAreRepaired) {
    struct Case {
        const char* sName;
        std::vector<std::pair<std::string_view, int64_t>> aStored;
        EScreenShake eShake;
        bool bFlash;
        ECrtStrength eCrt;
        bool bRumble;
    };
    using CS = ComfortSettings;
    // The last case shows that a bad value goes to the nearest end of the range and not to the
    // default: -3 becomes off, though a missing CRT key gives full.
    const Case cases[] = {
        {"none of the keys", {}, EScreenShake::_FULL, false, ECrtStrength::_FULL, false},
        {"all set",
         {{CS::s_sScreenShake_PlayerPrefs_Key, 1},
          {CS::s_sFlashReduction_PlayerPrefs_Key, 1},
          {CS::s_sCrtStrength_PlayerPrefs_Key, 0},
          {CS::s_sRumble_PlayerPrefs_Key, 1}},
         EScreenShake::_HALF,
         true,
         ECrtStrength::_OFF,
         true},
        {"out of range",
         {{CS::s_sScreenShake_PlayerPrefs_Key, 7}, {CS::s_sCrtStrength_PlayerPrefs_Key, -3}},
         EScreenShake::_FULL,
         false,
         ECrtStrength::_OFF,
         false},
    };
    for (const Case& c : cases) {
        // The settings live in static variables, so without this reset a value from the previous
        // case could pass for a default. The stored keys are deleted separately before the case's
        // own are written, and only then are the settings loaded.
        GameGlobals::ResetToProcessStart();
        for (std::string_view key : {CS::s_sScreenShake_PlayerPrefs_Key, CS::s_sFlashReduction_PlayerPrefs_Key,
                                     CS::s_sCrtStrength_PlayerPrefs_Key, CS::s_sRumble_PlayerPrefs_Key})
            GameGlobals::Store().DeleteKey(key);
        for (const auto& [key, value] : c.aStored) GameGlobals::Store().SetInt(key, value);
        GameGlobals::LoadSettingsPlayerPrefs();
        EXPECT_EQ(CS::s_iScreenShake, c.eShake) << c.sName;
        EXPECT_EQ(CS::s_bFlashReduction, c.bFlash) << c.sName;
        EXPECT_EQ(CS::s_iCrtStrength, c.eCrt) << c.sName;
        EXPECT_EQ(CS::s_bRumble, c.bRumble) << c.sName;
    }
}

// ---- real play, headless, with flash reduction on -----------------------------------------

#ifdef QUELLAN_GAME_BINARY
/// Plays the real game headless with `sPrefs` as its preferences file and returns the mean
/// luminance of every frame.
std::vector<float> PlayAndMeasure(const std::string& sRun, const std::string& sPrefs, const std::string& sEnv,
                                  const std::string& sArgs) {
    // The process id and run name keep test processes and runs that overlap out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("flash-run-" + std::to_string(::getpid()) + "-" + sRun);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "prefs");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the game starts and reads it.
    std::ofstream(dir / "prefs" / "prefs.json") << sPrefs;
    const std::string cmd = "env SDL_AUDIODRIVER=dummy " + sEnv + " " QUELLAN_GAME_BINARY " --headless --seed 5 " +
                            sArgs + " --prefs " + (dir / "prefs").string() + " --luminance " +
                            (dir / "luminance.txt").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    // A failed run is reported, but the function goes on and returns whatever means were written,
    // possibly none.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<float> means;
    std::ifstream in(dir / "luminance.txt");
    for (float f; in >> f;) means.push_back(f);
    std::filesystem::remove_all(dir);
    return means;
}

TEST(FlashReductionInPlay, BothGamesStayWithinTheLimits) {
    struct Run {
        const char* sName;
        const char* sEnv;
        const char* sArgs;
        int iFrames;
        bool bCheckWithout;  // the run without the setting must break the limits (the check bites)
    };
    // Game B's first waves come in behind the block transition; game A is flown through both
    // levels to the heart and its completion whitener.
    const Run runs[] = {
        {"brakkus", "", "--autoplay --game brakkus --seconds 45", 45 * 60, true},
        {"quellan", "QUELLAN_DEV=god,pilot", "--game quellan --seconds 500", 500 * 60, false},
    };
    for (const Run& run : runs) {
        const std::vector<float> on =
            PlayAndMeasure(std::string(run.sName) + "-on", R"({"FlashReduction": 1})", run.sEnv, run.sArgs);
        // This must stop the test before the check: an empty or short list could look calm simply
        // because little was measured.
        ASSERT_EQ(static_cast<int>(on.size()), run.iFrames) << run.sName << ": one mean a frame";
        const BrightnessReport r = Check(on);
        EXPECT_LE(r.fLargestStep, kMostStepPerFrame) << run.sName;
        EXPECT_LE(r.iMostChangesInASecond, kMostChangesInASecond) << run.sName;
        if (!run.bCheckWithout) continue;
        // Same seed, arguments and environment as the run above, with only the preference left
        // out, so the setting accounts for the difference.
        const BrightnessReport off = Check(PlayAndMeasure(std::string(run.sName) + "-off", "{}", run.sEnv, run.sArgs));
        // The bar is a step of 0.05, five times what the limited run may show, so a borderline
        // value does not count as a flash.
        EXPECT_GT(off.fLargestStep, 5 * kMostStepPerFrame)
            << run.sName << ": without the setting the flashes are there";
    }
}
#endif

}  // namespace
}  // namespace flowtest
