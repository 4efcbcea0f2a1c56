// The HUD, the pause screen, the game-over screen, the completion text and the achievement
// pop-up, built from their shipped templates.
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Selectable.h"
#include "Global/Core/Types.h"
#include "Global/Util/UI/UI_AchievementIconSpawner.h"
#include "ScreenTestFixture.h"
#include "UI/CompletionSequenceGetter.h"
#include "UI/GameOverScreen.h"
#include "UI/InGameHud.h"
#include "UI/InGamePauseScreen.h"
#include "UI/UI_PauseScreen_ButtonResponders.h"

namespace screentest {
namespace {

class HudScreenTest : public UiScreenTest {
protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        UiGameLink::Get().playerValues = [this] { return player; };
        UiGameLink::Get().waveNumber = [this] { return wave; };
        UiGameLink::Get().isQuellan = [this] { return quellan; };
        hud = SpawnScreen<InGameHud>("UI_Hud");
        ASSERT_NE(hud, nullptr);
        Frame();  // first activation hides it
        hud->SetDefaults();
    }
    std::string Line(eng::Ref<eng::UIText>& t) { return t ? t->Text() : "<missing>"; }

    SHudPlayerValues player{true, 0, 3, 1};
    uint32_t wave = 1;
    bool quellan = false;
    InGameHud* hud = nullptr;
};

TEST_F(HudScreenTest, StartsHiddenAndAResetWritesAllFourLines) {
    EXPECT_EQ(Draw().CountTexts(), 0) << "a hidden HUD draws no text";
    player = {true, 1234, 3, 7};
    wave = 4;
    Messenger::Invoke(Types::s_sHUD_ResetHud);
    EXPECT_EQ(Line(hud->m_sScore), "000000001234");
    EXPECT_EQ(Line(hud->m_sLives), "L:3");
    EXPECT_EQ(Line(hud->m_sMultiplier), "X:7");
    EXPECT_EQ(Line(hud->m_sWaveNumber), "W:4");
    EXPECT_TRUE(Shows("000000001234"));
    EXPECT_TRUE(Shows("W:4"));
}

TEST_F(HudScreenTest, EachEventRewritesOnlyItsOwnLine) {
    Messenger::Invoke(Types::s_sHUD_ResetHud);
    struct Case {
        std::string_view event;
        SHudPlayerValues values;
        uint32_t wave;
        std::string score, lives, mult, waveText;
    } cases[] = {
        {Types::s_sHUD_ScoreUpdated, {true, 1234, 9, 9}, 9, "000000001234", "L:3", "X:1", "W:1"},
        {Types::s_sHUD_ScoreUpdated, {true, 9999999999ull, 9, 9}, 9, "009999999999", "L:3", "X:1", "W:1"},
        {Types::s_sHUD_LivesUpdated, {true, 5, 0, 9}, 9, "009999999999", "L:0", "X:1", "W:1"},
        {Types::s_sHUD_MultiplierUpdated, {true, 5, 8, 99}, 9, "009999999999", "L:0", "X:99", "W:1"},
        {Types::s_sHUD_WaveNumberUpdated, {true, 5, 8, 50}, 12, "009999999999", "L:0", "X:99", "W:12"},
    };
    for (const Case& c : cases) {
        player = c.values;
        wave = c.wave;
        Messenger::Invoke(c.event);
        EXPECT_EQ(Line(hud->m_sScore), c.score) << c.event;
        EXPECT_EQ(Line(hud->m_sLives), c.lives) << c.event;
        EXPECT_EQ(Line(hud->m_sMultiplier), c.mult) << c.event;
        EXPECT_EQ(Line(hud->m_sWaveNumber), c.waveText) << c.event;
    }
}

TEST_F(HudScreenTest, PauseClearsEveryLineAndUnpauseRedrawsFromTheCurrentValues) {
    Messenger::Invoke(Types::s_sHUD_ResetHud);
    Messenger::Invoke(Types::s_sHUD_Hide);
    for (auto* t : {&hud->m_sScore, &hud->m_sLives, &hud->m_sMultiplier, &hud->m_sWaveNumber}) EXPECT_EQ(Line(*t), "");
    EXPECT_EQ(hud->m_gcCanvasGroup->alpha, 0.0f);
    EXPECT_EQ(Draw().CountTexts(), 0);

    player = {true, 42, 2, 3};
    Messenger::Invoke(Types::s_sHUD_ResetHud);
    EXPECT_EQ(Line(hud->m_sScore), "000000000042");
    EXPECT_EQ(Line(hud->m_sLives), "L:2");
    EXPECT_EQ(hud->m_gcCanvasGroup->alpha, 1.0f);
}

TEST_F(HudScreenTest, RepeatedSetDefaultsListensOnceAndDisablingStopsListening) {
    hud->SetDefaults();
    hud->SetDefaults();
    int reads = 0;
    UiGameLink::Get().playerValues = [&] {
        ++reads;
        return player;
    };
    Messenger::Invoke(Types::s_sHUD_ResetHud);  // the reset itself reads once, then each line once
    const int perReset = reads;
    reads = 0;
    Messenger::Invoke(Types::s_sHUD_ScoreUpdated);
    EXPECT_EQ(reads, 1) << "one listener, one read";
    EXPECT_GT(perReset, 0);

    hud->SetEnabled(false);
    reads = 0;
    EXPECT_FALSE(Messenger::Invoke(Types::s_sHUD_ScoreUpdated));
    EXPECT_EQ(reads, 0);
}

TEST_F(HudScreenTest, GameAWritesTheWaveLineButItsLayoutHidesIt) {
    quellan = true;
    wave = 6;
    Messenger::Invoke(Types::s_sHUD_ResetHud);
    EXPECT_EQ(Line(hud->m_sWaveNumber), "W:6");
    EXPECT_FALSE(Shows("W:6"));
    EXPECT_TRUE(Shows("L:3"));
}

class PauseScreenTest : public UiScreenTest {
protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        UiGameLink::Get().unPauseGame = [this] { ++unpauses; };
        UiGameLink::Get().pausePressStillDown = [this] { return pauseStillDown; };
        pause = SpawnScreen<InGamePauseScreen>("UI_PauseScreen");
        ASSERT_NE(pause, nullptr);
        responders = pause->GetComponent<UI_PauseScreen_ButtonResponders>();
        ASSERT_NE(responders, nullptr);
        Frame();
        pause->SetDefaults();
    }
    InGamePauseScreen* pause = nullptr;
    UI_PauseScreen_ButtonResponders* responders = nullptr;
    int unpauses = 0;
    bool pauseStillDown = false;
};

TEST_F(PauseScreenTest, ShowAndHideEventsSwitchTheScreenAndResumeIsSelected) {
    EXPECT_FALSE(pause->IsShowing());
    Messenger::Invoke(Types::s_sUI_ShowPauseScreen);
    Frames(2);
    EXPECT_TRUE(pause->IsShowing());
    EXPECT_TRUE(Shows("PAUSED"));
    ASSERT_NE(ui.Selected(), nullptr);
    EXPECT_EQ(ui.Selected()->gameObject()->name, "Resume");
    EXPECT_EQ(Count(EUiSound::_BUTTON_SELECTED), 0) << "the screen's own first selection is silent";
    ASSERT_GE(controls.size(), 2u) << "the control reset switches the touch controls on and off again";
    EXPECT_TRUE(controls.front());
    EXPECT_FALSE(controls.back());

    Messenger::Invoke(Types::s_sUI_HidePauseScreen);
    EXPECT_FALSE(pause->IsShowing());
    EXPECT_EQ(Draw().CountTexts(), 0);
}

TEST_F(PauseScreenTest, TheSamePressThatPausedDoesNotResume) {
    Messenger::Invoke(Types::s_sUI_ShowPauseScreen);
    Frames(2);
    pauseStillDown = true;
    Submit();
    EXPECT_EQ(unpauses, 0);
    EXPECT_EQ(Count(EUiSound::_BUTTON_CLICKED), 0);
    pauseStillDown = false;
    Submit();
    EXPECT_EQ(unpauses, 1);
    EXPECT_EQ(Count(EUiSound::_BUTTON_CLICKED), 1);
}

TEST_F(PauseScreenTest, QuitUnpausesHidesThePauseScreenAndAsksToEndTheGame) {
    Messenger::Invoke(Types::s_sUI_ShowPauseScreen);
    Frames(2);
    EventCounter exits(Types::s_sGF_BeginExitGame);
    Navigate(0, -1);
    ASSERT_NE(ui.Selected(), nullptr);
    EXPECT_EQ(ui.Selected()->gameObject()->name, "Quit");
    Submit();
    EXPECT_EQ(unpauses, 1);
    EXPECT_EQ(exits.count, 1);
    EXPECT_FALSE(pause->IsShowing());
}

TEST_F(UiScreenTest, GameOverShowsThePanelOfTheGameJustFinished) {
    auto* over = SpawnScreen<GameOverScreen>("UI_GameOver");
    ASSERT_NE(over, nullptr);
    Frame();
    EXPECT_FALSE(over->IsShowing());

    // Game B made an entry, then game A did not: game A's screen says so.
    GameGlobals::s_bBrakkusHighScoreEntryThisGo = true;
    GameGlobals::s_bQUellanHighScoreEntryThisGo = false;
    GameGlobals::s_iQuellanCurrentScore = 5120;
    UiGameLink::Get().isQuellan = [] { return true; };
    over->OnShowInstant(true);
    EXPECT_TRUE(Shows("GAME OVER"));
    EXPECT_TRUE(Shows("5120"));
    EXPECT_FALSE(Shows("NEW HIGH SCORE!"));

    GameGlobals::s_iBrakkusCurrentScore = 300000;
    GameGlobals::s_iBrakkusPrevGameScore = 2500;
    UiGameLink::Get().isQuellan = [] { return false; };
    over->OnShowInstant(false);
    EXPECT_TRUE(Shows("NEW HIGH SCORE!"));
    EXPECT_TRUE(Shows("NEW: 300000"));
    EXPECT_TRUE(Shows("PREV: 2500"));

    over->OnHideInstant();
    EXPECT_EQ(Draw().CountTexts(), 0);
}

TEST_F(UiScreenTest, CompletionTextShowsTheCanvasWithEveryLineOff) {
    auto* comp = SpawnScreen<CompletionSequenceGetter>("UI_CompletionText");
    ASSERT_NE(comp, nullptr);
    Frame();
    ASSERT_FALSE(comp->m_aTextLines.empty());
    EXPECT_EQ(Draw().CountTexts(), 0);
    comp->OnShowInstant();
    EXPECT_TRUE(comp->m_gcCanvas->Enabled());
    EXPECT_EQ(Draw().CountTexts(), 0);
    comp->m_aTextLines[0]->SetEnabled(true);
    EXPECT_EQ(Draw().CountTexts(), 1);
    comp->OnHideInstant();
    EXPECT_FALSE(comp->m_gcCanvas->Enabled());
    EXPECT_FALSE(comp->m_aTextLines[0]->Enabled());
}

TEST_F(UiScreenTest, AnAchievementIconShowsItsTitleRisesAndGoes) {
    auto* spawner = SpawnScreen<UI_AchievementIconSpawner>("UI_AchievementIconSpawner");
    ASSERT_NE(spawner, nullptr);
    Frame();
    SAchievementInfo info;
    info._sAchievementTitle = "First of many...";
    eng::GameObject* icon = spawner->SpawnAchievement(info);
    ASSERT_NE(icon, nullptr);
    eng::Ref<eng::GameObject> ref(icon);
    EXPECT_EQ(icon->transform().Parent(), spawner->gameObject());
    Frame();
    EXPECT_TRUE(Shows("First of many..."));
    EXPECT_TRUE(Shows("ACHIEVEMENT UNLOCKED"));

    auto* rect = icon->GetComponent<eng::UIRect>();
    const float y0 = rect->anchoredPosition.y;
    Frames(60);  // still waiting (1.8 s)
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, y0);
    Frames(150);  // risen
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, y0 + 39.0f);
    Frames(120);  // held, faded and removed
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Shows("First of many..."));
}

TEST_F(UiScreenTest, EveryScreenTemplateLoadsWithItsOwnCanvas) {
    const char* names[] = {"UI_GameSelect",        "UI_MainMenu_Quellan",
                           "UI_MainMenu_Brakkus",  "UI_HighScore_Quellan",
                           "UI_HighScore_Brakkus", "UI_Hud",
                           "UI_PauseScreen",       "UI_GameOver",
                           "UI_CompletionText",    "UI_AchievementIconSpawner",
                           "UI_AchievementIcon"};
    for (const char* name : names) {
        eng::GameObject* o = Spawn(name);
        ASSERT_NE(o, nullptr) << name;
        if (std::string(name) != "UI_AchievementIcon") {
            EXPECT_NE(o->GetComponent<eng::Canvas>(), nullptr) << name;
        }
    }
    Frame();  // every screen's first activation runs cleanly
}

}  // namespace
}  // namespace screentest
