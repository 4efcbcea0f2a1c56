// Checks on the content the game ships and on the documented source forms, so a recipe that
// stops parsing or a clip the game asks for that has no recipe fails here, before a game build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AssetBuild/FileIO.h"
#include "AssetBuild/MusicRenderer.h"
#include "AssetBuild/MusicScore.h"
#include "AssetBuild/SfxRecipe.h"
#include "AssetBuild/SfxSynth.h"
#include "AssetBuild/SpriteParser.h"
#include "Tools/ToolTestFiles.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

fs::path RepoRoot() { return fs::path(TEST_DATA_DIR) / "../.."; }
fs::path AudioDir() { return RepoRoot() / "Assets/Audio"; }

// One clip per sound id of the game, in id order; id 4 has no clip.
const char* const kEffectClips[] = {
    "sfx_player_bullet_weak",
    "sfx_player_bullet_mid",
    "sfx_impact_bullet_weak",
    "sfx_impact_bullet_mid",
    "sfx_explosion_npc_small",
    "sfx_explosion_npc_med",
    "sfx_npc_gunfire1",
    "sfx_npc_laserfire1",
    "sfx_impact_laser",
    "sfx_collect_multiplier",
    "sfx_collect_powerup",
    "sfx_ui_button_clicked",
    "sfx_ui_button_selected",
    "sfx_mine_windup_large",
    "sfx_mine_windup_small",
    "sfx_missle_takeoff",
    "sfx_collect_points",
    "sfx_explosion_spike",
    "sfx_misc_room_transition",
    "sfx_npc_bounce_low",
    "sfx_player_bullet_laser",
    "sfx_door_slide_down",
    "sfx_door_slide_up",
    "sfx_door_shut",
    "sfx_switch_flip",
    "sfx_switch_flop",
    "sfx_floating_laser_warmup",
    "sfx_floating_laser_beam",
    "sfx_player_restart_brakkus",
    "sfx_player_extra_life",
    "sfx_enforcer_electrode",
    "sfx_player_powerup_missed",
    "sfx_cruise_missile",
    "sfx_floating_laser_level_warning",
    "sfx_zentrak_warn",
    "sfx_zentrak_complete",
    "sfx_switch_toggled",
};

TEST(ShippedAudio, EverySoundIdHasARecipeThatRendersCleanly) {
    EXPECT_EQ(std::size(kEffectClips), 37u);
    for (const char* clip : kEffectClips) {
        fs::path path = AudioDir() / (std::string(clip) + ".sfx.json");
        ASSERT_TRUE(fs::exists(path)) << path;
        SfxRecipe recipe = SfxRecipe::Parse(FileIO::ReadText(path), path.string());
        AudioBuffer audio = SfxSynth::Render(recipe);
        // Loud effects peak at -6 dBFS at most; none lasts long enough to clog the pool.
        EXPECT_LE(audio.PeakDb(), -6.0 + 0.01) << clip;
        EXPECT_LT(audio.Frames(), size_t(1.5 * AudioBuffer::kSampleRate)) << clip;
        EXPECT_EQ(audio.At(audio.Frames() - 1, 0), 0.0f) << clip;
    }
}

MusicScore ShippedScore(const std::string& name) {
    fs::path path = AudioDir() / (name + ".music.json");
    return MusicScore::Parse(FileIO::ReadText(path), path.string());
}

TEST(ShippedAudio, EveryMusicTrackParsesAndLastsLongEnough) {
    const std::pair<const char*, double> tracks[] = {
        {"music_quellan_main_menu", 30.0}, {"music_quellan_ingame", 60.0}, {"music_brakkus_ingame", 45.0}};
    for (const auto& [name, minimumSeconds] : tracks) {
        double seconds = double(MusicRenderer::LoopFrames(ShippedScore(name))) / AudioBuffer::kSampleRate;
        EXPECT_GE(seconds, minimumSeconds) << name;
        EXPECT_LE(seconds, 120.0) << name;
    }
}

// The largest jump between neighbouring samples of one channel, the wrap from last to first
// left out.
float LargestStep(const AudioBuffer& audio, int channel) {
    float largest = 0.0f;
    for (size_t i = 1; i < audio.Frames(); ++i)
        largest = std::max(largest, std::fabs(audio.At(i, channel) - audio.At(i - 1, channel)));
    return largest;
}

TEST(ShippedAudio, TheBrakkusTrackLoopsSampleExactlyWithoutAClickAndSitsWithTheOthers) {
    const MusicScore score = ShippedScore("music_brakkus_ingame");
    const AudioBuffer audio = MusicRenderer::Render(score);
    // A whole number of samples per step, so the loop point falls exactly on the song's end.
    const double framesPerStep = MusicRenderer::FramesPerStep(score);
    ASSERT_EQ(framesPerStep * score.TotalSteps(), double(audio.Frames()));
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel);
        // Across the loop point the wave moves like it does inside the track: the last bar's
        // tails go on over the first samples instead of stopping dead.
        const float seam = std::fabs(audio.At(0, channel) - audio.At(audio.Frames() - 1, channel));
        const float largest = LargestStep(audio, channel);
        EXPECT_LT(seam, 0.25f * largest);
        EXPECT_LT(seam, 0.01f);
    }
    // Mixed like game A's level music: the same peak, the RMS within 3 dB, so the volume
    // setting the player chose suits both games.
    const AudioBuffer quellan = MusicRenderer::Render(ShippedScore("music_quellan_ingame"));
    EXPECT_NEAR(audio.PeakDb(), quellan.PeakDb(), 0.5);
    EXPECT_NEAR(audio.RmsDb(), quellan.RmsDb(), 3.0);
}

TEST(ShippedAudio, JinglesAreShortAndDieAwayBeforeTheirEnd) {
    for (const char* name : {"jingle_game_over", "jingle_new_high_score"}) {
        SCOPED_TRACE(name);
        const AudioBuffer audio = MusicRenderer::Render(ShippedScore(name));
        const double seconds = double(audio.Frames()) / AudioBuffer::kSampleRate;
        // Within the game-over screen's 4.5 s.
        EXPECT_GE(seconds, 1.5);
        EXPECT_LE(seconds, 4.5);
        EXPECT_LE(audio.PeakDb(), -6.0 + 0.01);
        // A jingle plays once, but the renderer folds every tail past the end onto the start:
        // silent last 50 ms mean nothing of the end was folded onto the opening.
        const size_t tail = AudioBuffer::kSampleRate / 20;
        float tailPeak = 0.0f;
        for (size_t i = audio.Frames() - tail; i < audio.Frames(); ++i)
            for (int channel = 0; channel < 2; ++channel)
                tailPeak = std::max(tailPeak, std::fabs(audio.At(i, channel)));
        EXPECT_LT(AudioBuffer::ToDb(tailPeak), -60.0);
    }
}

TEST(DocumentedForms, SpriteExampleInTheReadmeParses) {
    std::string readme = FileIO::ReadText(RepoRoot() / "Tools/AssetBuild/README.md");
    size_t section = readme.find("## Sprite text form");
    ASSERT_NE(section, std::string::npos);
    size_t begin = readme.find("```\n", section) + 4;
    size_t end = readme.find("```", begin);
    SpriteSheet sheet = SpriteParser::Parse(readme.substr(begin, end - begin), "README.md");
    EXPECT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frameWidth, 6);
    EXPECT_EQ(sheet.animations.size(), 1u);
}

}  // namespace
}  // namespace tools
