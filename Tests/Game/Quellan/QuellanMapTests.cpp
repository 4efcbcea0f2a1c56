// The pause screen's map: which rooms it shows, where, and how (the plan), and the map a
// player builds by walking through the real level, pausing, and starting a new game.
#include <algorithm>
#include <string>
#include <vector>

#include "Engine/UI/RecordingUiPainter.h"
#include "Engine/UI/UIRect.h"
#include "Game/Map/RoomMapPlan.h"
#include "Game/Map/VisitedRooms.h"
#include "QuellanTestKit.h"
#include "UI/InGamePauseScreen.h"
#include "UI/UI_RoomMap.h"

namespace {

// ---- the plan ---------------------------------------------------------------------------------

// Level 1 is two by two: A (bottom left, plain), B (bottom right, a wave room that shuts its
// doors), C (top left), D (top right, the way out). Level 2 is a pair the warp leads to.
const std::vector<SMapRoom> kRooms = {
    {"A", {0.0f, 0.0f}, ERoomMapMark::_NONE, false},
    {"B", {3.84f, 0.0f}, ERoomMapMark::_WAVE, true},
    {"C", {0.0f, 2.16f}, ERoomMapMark::_NONE, false},
    {"D", {3.84f, 2.16f}, ERoomMapMark::_EXIT, false},
    {"ROOM_SpawnRoomLevel2", {0.0f, -8.64f}, ERoomMapMark::_NONE, false},
    {"L2B", {3.84f, -8.64f}, ERoomMapMark::_NONE, false},
};

/// Cells as "name@row,col", "*" for the current room, "!" for a shut one.
std::vector<std::string> Cells(const SRoomMapPlan& plan) {
    std::vector<std::string> out;
    for (const SMapCell& c : plan._aCells)
        out.push_back(c._sName + "@" + std::to_string(c._iRow) + "," + std::to_string(c._iCol) +
                      (c._bCurrent ? "*" : "") + (c._bShut ? "!" : ""));
    std::sort(out.begin(), out.end());
    return out;
}
/// Gaps as "row,col" then R (right wall) or D (wall below), "!" when shut.
std::vector<std::string> Gaps(const SRoomMapPlan& plan) {
    std::vector<std::string> out;
    for (const SMapGap& g : plan._aGaps)
        out.push_back(std::to_string(g._iRow) + "," + std::to_string(g._iCol) + (g._bRightWall ? "R" : "D") +
                      (g._bShut ? "!" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

struct PlanCase {
    const char* what;
    std::set<std::string, std::less<>> entered;
    std::string current;
    std::vector<std::string> shutDoors;  // "AB": the doorway between A and B is shut
    int level, rows, cols;
    std::vector<std::string> cells, gaps;
};

TEST(RoomMapPlan, ShowsOnlyEnteredRoomsOfThePlayersLevelWithTheirDoorways) {
    const std::vector<PlanCase> cases = {
        {"the first room: its doorways lead off into the unknown",
         {"A"},
         "A",
         {},
         1,
         2,
         2,
         {"A@1,0*"},
         {"0,0D", "1,0R"}},
        {"a shut wave room is shut, the plain room beside it is not",
         {"A", "B"},
         "B",
         {"AB"},
         1,
         2,
         2,
         {"A@1,0", "B@1,1*!"},
         {"0,0D", "0,1D", "1,0R!"}},
        {"a shut doorway between plain rooms shuts both",
         {"A", "C"},
         "C",
         {"AC"},
         1,
         2,
         2,
         {"A@1,0!", "C@0,0*!"},
         {"0,0D!", "0,0R", "1,0R"}},
        {"the warp: level 2 alone, on its own grid",
         {"A", "B", "ROOM_SpawnRoomLevel2"},
         "ROOM_SpawnRoomLevel2",
         {},
         2,
         1,
         2,
         {"ROOM_SpawnRoomLevel2@0,0*"},
         {"0,0R"}},
        {"no room yet: nothing to draw", {}, "", {}, 0, 0, 0, {}, {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SMapDoor> doors = {{"A", "B"}, {"A", "C"}, {"C", "D"}, {"B", "D"}, {"ROOM_SpawnRoomLevel2", "L2B"}};
        for (SMapDoor& d : doors)
            d._bShut = std::find(c.shutDoors.begin(), c.shutDoors.end(), d._sRoomA + d._sRoomB) != c.shutDoors.end();
        const SRoomMapPlan plan = PlanRoomMap(kRooms, doors, c.entered, c.current);
        EXPECT_EQ(plan._iLevel, c.level);
        EXPECT_EQ(plan._iRows, c.rows);
        EXPECT_EQ(plan._iCols, c.cols);
        EXPECT_EQ(Cells(plan), c.cells);
        EXPECT_EQ(Gaps(plan), c.gaps);
    }
}

TEST(RoomMapPlan, WaveAndExitMarksGoWithTheirRooms) {
    const SRoomMapPlan plan = PlanRoomMap(kRooms, {{"A", "B"}, {"B", "D"}}, {"A", "B", "D"}, "D");
    std::vector<ERoomMapMark> marks;
    for (const SMapCell& c : plan._aCells) marks.push_back(c._iMark);
    ASSERT_EQ(plan._aCells.size(), 3u);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), ERoomMapMark::_WAVE), 1);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), ERoomMapMark::_EXIT), 1);
}

// ---- the real level ---------------------------------------------------------------------------

class QuellanMapFlow : public quellantest::QuellanKit {
protected:
    /// From game select through the main menu into play, as the buttons do it.
    void PlayQuellan() {
        Messenger::Invoke(Messenger::s_sQuellanSelected);
        ASSERT_TRUE(RunUntilState(EGameStates::_MAINMENU_IN, 2.0f));
        Messenger::Invoke(Types::s_sMenu_BeginTransitionToGame);
        ASSERT_TRUE(RunUntilState(EGameStates::_GAME_IN, 3.0f));
        ASSERT_TRUE(RunUntil([] { return GameMode::PlayerIsAlive(); }, 3.0f));
    }
    void Walk(std::string_view from, std::string_view to) {
        PassDoor(from, to);
        RunSeconds(1.2f);  // the glide, and a shutting room's doors
    }
    UI_RoomMap* MapOnPauseScreen() const {
        InGamePauseScreen* pause = Game()->GetPauseScreen();
        eng::GameObject* go = pause ? pause->gameObject()->transform().Find("Screen/Map") : nullptr;
        return go ? go->GetComponent<UI_RoomMap>() : nullptr;
    }
    /// What the map paints into its place on the screen.
    eng::RecordingUiPainter Painted() const {
        eng::RecordingUiPainter painter;
        UI_RoomMap* map = MapOnPauseScreen();
        if (map) map->Paint(painter, map->GetComponent<eng::UIRect>()->ScreenRect(), eng::Color::White());
        return painter;
    }
};

TEST_F(QuellanMapFlow, ThePauseMapHoldsTheVisitedRoomsAndANewGameStartsBlank) {
    BootToGameSelect();
    PlayQuellan();
    God();
    Walk("ROOM_SpawnRoom", "ROOM_R2C2");
    Walk("ROOM_R2C2", "ROOM_R3C2_Zentrak1");
    ASSERT_TRUE(DoorShut("ROOM_R2C2", "ROOM_R3C2_Zentrak1")) << "the wave room shuts the player in";

    GameMode::PauseGame();
    RunFrames(2);
    ASSERT_TRUE(Game()->GetPauseScreen()->IsShowing());
    const SRoomMapPlan plan = UI_RoomMap::CurrentPlan();
    EXPECT_EQ(plan._iLevel, 1);
    EXPECT_EQ(plan._iRows, 5);
    EXPECT_EQ(plan._iCols, 10);
    // Spawn room at row 2 column 1; the wave room is shut, the rooms behind it are cleared.
    EXPECT_EQ(Cells(plan),
              (std::vector<std::string>{"ROOM_R2C2@2,2", "ROOM_R3C2_Zentrak1@3,2*!", "ROOM_SpawnRoom@2,1"}));
    const auto wave =
        std::find_if(plan._aCells.begin(), plan._aCells.end(), [](const SMapCell& c) { return c._bCurrent; });
    EXPECT_EQ(wave->_iMark, ERoomMapMark::_WAVE);
    const std::vector<std::string> gaps = Gaps(plan);
    EXPECT_EQ(std::count(gaps.begin(), gaps.end(), "2,2D!"), 1) << "the shut doorway below R2C2";

    ASSERT_NE(MapOnPauseScreen(), nullptr);
    const eng::RecordingUiPainter painter = Painted();
    EXPECT_NE(painter.FindText("LEVEL 1"), nullptr);
    EXPECT_GT(painter.Commands().size(), 20u);

    // Quit, and play again from the menu.
    GameMode::UnPauseGame();
    Messenger::Invoke(Types::s_sGF_BeginExitGame);
    ASSERT_TRUE(RunUntilState(EGameStates::_QUELLAN_HIGHSCORE_IN, 8.0f));
    RunFrames(10);
    Press("Confirm");
    ASSERT_TRUE(RunUntilState(EGameStates::_MAINMENU_IN, 2.0f));
    Messenger::Invoke(Types::s_sMenu_BeginTransitionToGame);
    ASSERT_TRUE(RunUntilState(EGameStates::_GAME_IN, 3.0f));
    EXPECT_EQ(Cells(UI_RoomMap::CurrentPlan()), (std::vector<std::string>{"ROOM_SpawnRoom@2,1*"}))
        << "a new game shows only the room it starts in";
}

TEST_F(QuellanMapFlow, TheWarpShowsLevelTwoOnItsOwn) {
    BootToGameSelect();
    PlayQuellan();
    God();
    Walk("ROOM_SpawnRoom", "ROOM_R1C1");
    GameMode::WarpPlayerToLevel2();
    RunSeconds(2.5f);
    const SRoomMapPlan plan = UI_RoomMap::CurrentPlan();
    EXPECT_EQ(plan._iLevel, 2);
    EXPECT_EQ(plan._iRows, 2);
    EXPECT_EQ(plan._iCols, 5);
    EXPECT_EQ(Cells(plan), (std::vector<std::string>{"ROOM_SpawnRoomLevel2@0,0*"}));
}

TEST_F(QuellanMapFlow, GameBPaintsNoMap) {
    BootToGameSelect();
    Messenger::Invoke(Messenger::s_sBrakkusSelected);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
    Messenger::Invoke(Types::s_sMenu_BeginTransitionToGame);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 3.0f));
    ASSERT_NE(MapOnPauseScreen(), nullptr);
    EXPECT_TRUE(Painted().Commands().empty());
}

}  // namespace
