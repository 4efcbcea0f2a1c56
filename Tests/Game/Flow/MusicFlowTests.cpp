// What is heard where: the front end's track from the splash through game select and the
// menus, each game's own track in play, the jingles at game over and at a new table entry, as
// the game's audio manager and the recording audio back end report it.
#include "FlowTestKit.h"

#include "Engine/Audio/NullAudioBackend.h"
#include "Global/GameAudioManager.h"
#include "UI/HighScore_Braklan.h"

namespace flowtest {
namespace {

constexpr std::string_view kFrontEnd = "music_quellan_main_menu";

class MusicFlowTest : public FlowTest {
protected:
    GameAudioManager* Audio() const { return Game() ? Game()->GetAudioManager() : nullptr; }
    /// The track the music player sounds now, or "" when it is silent.
    std::string_view Music() const {
        const eng::AudioClip* clip = Audio() ? Audio()->SoundingMusic() : nullptr;
        return clip ? std::string_view(clip->Name()) : std::string_view();
    }
    std::string_view Jingle() const {
        const eng::AudioSource* jingle = Audio() ? Audio()->JinglePlayer() : nullptr;
        return jingle && jingle->IsPlaying() && jingle->Clip() ? std::string_view(jingle->Clip()->Name())
                                                               : std::string_view();
    }
    int Plays(std::string_view clip) { return Sys().audio.Recorder()->Count(eng::AudioEvent::Kind::Play, clip); }
    /// What the back end hears: the music clip started last, while its channel still sounds at
    /// a gain above zero (master x music group x the player's own volume).
    std::string_view Heard() {
        const eng::NullAudioBackend& record = *Sys().audio.Recorder();
        for (int i = record.EventCount() - 1; i >= 0; --i) {
            const eng::AudioEvent& e = record.EventAt(i);
            if (e.kind != eng::AudioEvent::Kind::Play || e.clip.rfind("music_", 0) != 0) continue;
            return record.IsSounding(e.channel) && record.ChannelGain(e.channel) > 0.0f ? e.clip : std::string_view();
        }
        return {};
    }

    /// From game select into a game's play, the way its buttons do it.
    void PlayGame(bool bQuellan) {
        Messenger::Invoke(bQuellan ? Messenger::s_sQuellanSelected : Messenger::s_sBrakkusSelected);
        ASSERT_TRUE(RunUntilState(bQuellan ? EGameStates::_MAINMENU_IN : EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
        EXPECT_EQ(Music(), kFrontEnd);
        Messenger::Invoke(Types::s_sMenu_BeginTransitionToGame);
        ASSERT_TRUE(RunUntilState(bQuellan ? EGameStates::_GAME_IN : EGameStates::_BRAKKUS_GAME_IN, 3.0f));
    }
};

TEST_F(MusicFlowTest, OneFrontEndTrackThenBrakkusThenTheGameOverJingleThenTheMenuAgain) {
    Boot();
    RunFrames(3);
    EXPECT_EQ(State(), EGameStates::_SPLASHSCREEN_IN);
    EXPECT_EQ(Music(), kFrontEnd);
    EXPECT_EQ(Heard(), kFrontEnd);
    ASSERT_TRUE(RunUntilState(EGameStates::_GAME_SELECT_IN, 20.0f));
    EXPECT_EQ(Music(), kFrontEnd);
    Sys().audio.Recorder()->ClearEvents();

    PlayGame(false);
    EXPECT_EQ(Plays(kFrontEnd), 0) << "splash, game select and menu share one unbroken track";
    EXPECT_EQ(Music(), "music_brakkus_ingame");
    EXPECT_EQ(Heard(), "music_brakkus_ingame");
    EXPECT_FLOAT_EQ(Audio()->MusicPlayer()->Volume(), 1.0f);
    EXPECT_EQ(Audio()->MusicPlayer()->OutputGroup(), eng::AudioGroup::Music);

    Messenger::Invoke(Types::s_sGF_BeginExitGame);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_EXIT, 1.0f));
    EXPECT_EQ(Jingle(), "jingle_game_over");
    RunSeconds(GameAudioManager::s_fJingleDuckSeconds + 0.1f);
    EXPECT_EQ(Music(), "") << "the level music made way for the jingle";
    EXPECT_EQ(Heard(), "");

    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 6.0f));
    EXPECT_EQ(Music(), "");
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 6.0f));
    EXPECT_EQ(Music(), kFrontEnd) << "back with the menu";
    EXPECT_EQ(Heard(), kFrontEnd);
    EXPECT_EQ(Plays("jingle_game_over"), 1);
    EXPECT_EQ(Plays("jingle_new_high_score"), 0) << "a score of 0 makes no entry";
}

TEST_F(MusicFlowTest, QuellanKeepsItsLevelMusic) {
    BootToGameSelect();
    PlayGame(true);
    EXPECT_EQ(Music(), "music_quellan_ingame");
    EXPECT_EQ(Heard(), "music_quellan_ingame");
    EXPECT_FLOAT_EQ(Audio()->MusicPlayer()->Volume(), 1.0f);
    RunSeconds(3.0f);
    EXPECT_EQ(Music(), "music_quellan_ingame") << "no fade from the menu reaches the level's track";
    EXPECT_FLOAT_EQ(Audio()->MusicPlayer()->Volume(), 1.0f);
}

TEST_F(MusicFlowTest, ANewTableEntryPlaysItsJingleWhenTheInitialsAreIn) {
    BootToGameSelect();
    GameGlobals::CheckBrakkusHighScore(450000);
    ASSERT_TRUE(GameGlobals::s_bBrakkusHighScoreEntryThisGo);
    Machine()->ChangeState(EGameStates::_BRAKKUS_HIGHSCORE_ENTER, "", true);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 0.5f));
    for (int i = 0; i < 2; ++i) {
        Press("Confirm");
        RunFrames(6);
        EXPECT_EQ(Plays("jingle_new_high_score"), 0) << "not before the third initial";
    }
    Press("Confirm");
    ASSERT_TRUE(Game()->GetHighScoreBrakkus()->IsShowingTable());
    EXPECT_EQ(Jingle(), "jingle_new_high_score");
    EXPECT_EQ(Plays("jingle_new_high_score"), 1);
}

}  // namespace
}  // namespace flowtest
