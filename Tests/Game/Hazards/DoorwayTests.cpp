// Doorways: panels that slide 0.48 units with a quartic ease-out over 0.3 s, triggers that send
// the ship across the wall keeping its coordinate along the wall, and the 0.35 s in which both
// triggers of a passage are off. Built from the shipped doorway templates in a small scene.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Game/DoorsTeleportsBarriers/DoorwayCollision.h"
#include "Game/DoorsTeleportsBarriers/DoorwayTrigger.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/GameMode.h"
#include "HazardsTestWorld.h"

namespace hazardstest {
namespace {

// Builds rooms and doorways from scene text, moves doors and ship, and checks panels, triggers and
// passages against the game clock. When the ship enters a trigger, the doorway writes both ends of
// the trip to GameGlobals and calls the installed handler. RecordPassage stands there for most
// tests and stores the pair of rooms with the time, without moving the ship. Each test starts from
// the SetUp state: doors open, no passages recorded and the ship away from the triggers.
struct Passage {
    eng::GameObject* from;
    eng::GameObject* to;
};
std::vector<Passage> s_aPassages;
// SetUp clears the list of passages but not this time, so it means something only after a passage
// in the same test.
float s_fPassageTime = 0.0f;  // game time of the last passage
void RecordPassage(eng::GameObject* from, eng::GameObject* to) {
    s_aPassages.push_back({from, to});
    s_fPassageTime = TimerManager::fGameTime();
}

// Share of a panel's slide done after fElapsed seconds: 1 - (1 - t / 0.3)^4, t clamped.
float SlideShare(float fElapsed) { return 1.0f - std::pow(1.0f - std::min(fElapsed / 0.3f, 1.0f), 4.0f); }

// Rooms A (0, 0), B east of it and C north of it; one side-wall and one top-wall doorway from
// A, placed as the level designer places them: the template at the room's position, wired from
// its root.
constexpr const char* kScene = R"({ "objects": [
  { "name": "ROOM_A", "position": [0, 0], "components": [ { "type": "rc_RoomNoLogic" } ] },
  { "name": "ROOM_B", "position": [3.84, 0], "components": [ { "type": "rc_RoomNoLogic" } ] },
  { "name": "ROOM_C", "position": [0, 2.16] },
  { "prefab": "Doorway_East", "name": "Door_AB", "components": [
      { "type": "Doorway", "m_goRoomL": {"ref": "ROOM_A"}, "m_goRoomR": {"ref": "ROOM_B"} } ] },
  { "prefab": "Doorway_North", "name": "Door_AC", "components": [
      { "type": "Doorway", "m_goRoomD": {"ref": "ROOM_A"}, "m_goRoomU": {"ref": "ROOM_C"} } ] },
  { "prefab": "Doorway_North", "name": "Door_Bare", "position": [3.84, 0], "components": [
      { "type": "Doorway", "m_bNoCollision": true } ] }
]})";

class DoorwayTest : public HazardsWorld {
protected:
    void SetUp() override {
        HazardsWorld::SetUp();
        s_aPassages.clear();
        // The handler is installed before the scene exists, so no passage can reach the game mode
        // unrecorded.
        DoorwayTrigger::SetRoomTransitionHandler(&RecordPassage);
        eng::Scene* scene = world.CreateScene("DoorwayTest");
        std::string error;
        ASSERT_TRUE(eng::SceneLoader::BuildFromText(*scene, kScene, "DoorwayTest", error)) << error;
        // The ship waits well away from every trigger.
        Ship({-1.0f, -0.5f});
        Frame();
    }
    void TearDown() override {
        // The handler belongs to the class and outlives the fixture, so it has to be taken out
        // again for the tests that follow.
        DoorwayTrigger::SetRoomTransitionHandler(nullptr);
        HazardsWorld::TearDown();
    }

    // The part before the first slash names a root object, which is found even when inactive, and
    // the rest is looked up below it. A name without a slash returns the root itself, and a
    // missing root gives null. Door, Panel and Trigger use the result directly, so their names
    // must exist in the scene.
    eng::GameObject* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        eng::GameObject* root = world.FindIncludingInactive(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->transform().Find(path.substr(slash + 1));
    }
    Doorway* Door(const char* name) const { return Find(name)->GetComponent<Doorway>(); }
    DoorwayCollision* Panel(const std::string& path) const { return Find(path)->GetComponent<DoorwayCollision>(); }
    DoorwayTrigger* Trigger(const std::string& path) const { return Find(path)->GetComponent<DoorwayTrigger>(); }
    void PlaceShip(eng::Vec2 at) {
        eng::GameObject* player = world.Find("Player");
        player->transform().SetPosition(eng::Vec3{at, 0});
        // A ship at rest sleeps, and a teleport does not wake it; the real ship is driven
        // every step and never rests.
        player->GetComponent<eng::Rigidbody>()->WakeUp();
        // Two frames pass before returning, so a trigger that the ship now overlaps has been
        // handled when the caller looks at s_aPassages.
        Frame(2);
    }
};

// ---- panels -------------------------------------------------------------------------------------

TEST_F(DoorwayTest, EveryDoorwayStartsOpenWithItsPanelsSlidAlongTheWall) {
    // The open position is the closed one plus 0.48 along the wall. For Panel_L that is -0.04 +
    // 0.48 = 0.44 in y, with x unchanged.
    struct Case {
        const char* panel;
        eng::Vec3 closed;
        eng::Vec3 open;
    };
    // Side-wall panels open upward, top-wall panels to the right, both 0.01 back in depth.
    const Case cases[] = {
        {"Door_AB/Panel_L", {1.84f, -0.04f, 0.0f}, {1.84f, 0.44f, 0.01f}},
        {"Door_AB/Panel_R", {2.00f, -0.04f, 0.0f}, {2.00f, 0.44f, 0.01f}},
        {"Door_AC/Panel_D", {0.0f, 0.84f, 0.0f}, {0.48f, 0.84f, 0.01f}},
        {"Door_AC/Panel_U", {0.0f, 1.24f, 0.0f}, {0.48f, 1.24f, 0.01f}},
    };
    for (const Case& c : cases) {
        DoorwayCollision* panel = Panel(c.panel);
        const eng::Vec3 p = panel->transform().Position();
        EXPECT_NEAR(p.x, c.open.x, 1e-5f) << c.panel;
        EXPECT_NEAR(p.y, c.open.y, 1e-5f) << c.panel;
        EXPECT_NEAR(p.z, c.open.z, 1e-5f) << c.panel;
        EXPECT_NEAR(panel->m_vClosedPosition.x, c.closed.x, 1e-5f) << c.panel;
        EXPECT_NEAR(panel->m_vClosedPosition.y, c.closed.y, 1e-5f) << c.panel;
        EXPECT_EQ(panel->GetDoorwayCollisionState(), EDoorwayCollisionState::_IDLE_OPEN) << c.panel;
    }
    EXPECT_FALSE(Door("Door_AB")->GetIsClosed());
}

TEST_F(DoorwayTest, ClosingSlidesThePanelWithAQuarticEaseOutOverThreeTenthsOfASecond) {
    // Sampled through the slide; 1 - (1 - t / 0.3)^4 of the 0.48 is done: about 52% after
    // 0.05 s, 80% after 0.1 s, 94% after 0.15 s, all of it after 0.3 s.
    const float samples[] = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
    Doorway* door = Door("Door_AB");
    DoorwayCollision* panel = Panel("Door_AB/Panel_L");
    door->Close();
    const float t0 = Now();
    for (float fAt : samples) {
        RunUntil(t0, fAt);
        // The share comes from the time really passed, not from fAt, because time moves in whole
        // frames and may overshoot the sample. After 0.1 s the share is 0.8025, so y is 0.44 -
        // 0.48 * 0.8025, about 0.055.
        const float share = SlideShare(Now() - t0);
        const eng::Vec3 p = panel->transform().Position();
        EXPECT_NEAR(p.y, 0.44f - 0.48f * share, 1e-4f) << "at " << fAt << " s";
        EXPECT_NEAR(p.z, 0.01f - 0.01f * share, 1e-5f) << "at " << fAt << " s";
        EXPECT_NEAR(p.x, 1.84f, 1e-6f);
        EXPECT_FALSE(door->GetIsClosed()) << "at " << fAt << " s";
        EXPECT_EQ(panel->GetDoorwayCollisionState(), EDoorwayCollisionState::_CLOSING);
    }
    // The expected curve is itself compared with fixed numbers, since an error in SlideShare would
    // otherwise shift every expectation above.
    EXPECT_NEAR(SlideShare(0.05f), 0.5177f, 1e-4f);
    EXPECT_NEAR(SlideShare(0.1f), 0.8025f, 1e-4f);
    RunUntil(t0, 0.3f);
    EXPECT_NEAR(panel->transform().Position().y, -0.04f, 1e-6f);
    EXPECT_EQ(panel->GetDoorwayCollisionState(), EDoorwayCollisionState::_IDLE_CLOSED);
    EXPECT_TRUE(door->GetIsClosed());
    EXPECT_EQ(Panel("Door_AB/Panel_R")->GetDoorwayCollisionState(), EDoorwayCollisionState::_IDLE_CLOSED);
}

TEST_F(DoorwayTest, OpeningATopWallDoorSlidesRightAndAnInterruptedSlideRestartsFromItsFarEnd) {
    Doorway* door = Door("Door_AC");
    DoorwayCollision* panel = Panel("Door_AC/Panel_D");
    door->Close();
    Frame(6);  // part-way shut
    door->Open();
    const float t0 = Now();
    Frame();  // the opening starts at the closed end, whatever the closing had reached
    // One frame from the closed end gives a share of about 0.204, so x is near 0.098. The closing
    // had reached about 0.095, and a slide carrying on from there would already be near 0.17.
    EXPECT_NEAR(panel->transform().Position().x, 0.48f * SlideShare(Now() - t0), 1e-4f);
    RunUntil(t0, 0.28f);
    EXPECT_EQ(panel->GetDoorwayCollisionState(), EDoorwayCollisionState::_OPENING);
    RunUntil(t0, 0.3f);
    EXPECT_EQ(panel->GetDoorwayCollisionState(), EDoorwayCollisionState::_IDLE_OPEN);
    EXPECT_NEAR(panel->transform().Position().x, 0.48f, 1e-5f);
}

TEST_F(DoorwayTest, APausedGameHoldsAPanelWhereItIs) {
    Door("Door_AB")->Close();
    Frame(6);
    DoorwayCollision* panel = Panel("Door_AB/Panel_L");
    const float y = panel->transform().Position().y;
    TimerManager::SetGameTimeScale(0.0f);
    Frame(60);
    EXPECT_FLOAT_EQ(panel->transform().Position().y, y);
    TimerManager::SetGameTimeScale(1.0f);
    // About 0.2 s of the slide were left at the pause, so 0.35 s is enough to finish it. Had the
    // paused second counted, the panel would have moved during the 60 frames above.
    Frame(Frames(0.35f));
    EXPECT_TRUE(Door("Door_AB")->GetIsClosed());
}

TEST_F(DoorwayTest, InstantMovesLeaveThePanelStateAlone) {
    Doorway* door = Door("Door_AB");
    door->CloseInstant();
    EXPECT_NEAR(Panel("Door_AB/Panel_L")->transform().Position().y, -0.04f, 1e-6f);
    // GetIsClosed goes by the state of the panels and not by their position, so it stays false
    // although the panel stands at its closed end. The triggers do switch at once.
    EXPECT_FALSE(door->GetIsClosed());
    EXPECT_FALSE(door->TriggerCollider('L')->Enabled());
    door->OpenInstant();
    EXPECT_NEAR(Panel("Door_AB/Panel_L")->transform().Position().y, 0.44f, 1e-6f);
    EXPECT_TRUE(door->TriggerCollider('R')->Enabled());
}

TEST_F(DoorwayTest, ADoorwayWithoutPanelsOnlySwitchesItsTriggers) {
    Doorway* door = Door("Door_Bare");
    EXPECT_FALSE(Find("Door_Bare/Panel_D")->ActiveSelf());
    EXPECT_FALSE(Find("Door_Bare/Panel_U")->ActiveSelf());
    door->Close();
    Frame(Frames(0.5f));
    // With the panels inactive, nothing ever reaches the closed state. Code that waits for
    // GetIsClosed on such a doorway would wait forever; the triggers are what show that it is
    // shut.
    EXPECT_FALSE(door->GetIsClosed());
    EXPECT_FALSE(door->TriggerCollider('U')->Enabled());
    EXPECT_FALSE(door->TriggerCollider('D')->Enabled());
    door->Open();
    EXPECT_TRUE(door->TriggerCollider('U')->Enabled());
}

// ---- passages -----------------------------------------------------------------------------------

TEST_F(DoorwayTest, TheShipArrivesBeyondTheFarTriggerKeepingItsPlaceAlongTheWall) {
    struct Case {
        const char* trigger;
        eng::Vec2 ship;
        eng::Vec2 arrival;
        const char* from;
        const char* to;
    };
    // The arrival across the wall is fixed by the doorway, whatever the ship's depth in the
    // trigger: 0.40 to either side of 1.92 for the side wall, and 0.52 to either side of 1.04 for
    // the top wall.
    const Case cases[] = {
        {"Door_AB/Trigger_L", {1.80f, 0.10f}, {2.32f, 0.10f}, "ROOM_A", "ROOM_B"},    // east, y kept
        {"Door_AB/Trigger_R", {2.04f, -0.15f}, {1.52f, -0.15f}, "ROOM_B", "ROOM_A"},  // west, y kept
        {"Door_AC/Trigger_D", {0.05f, 0.80f}, {0.05f, 1.56f}, "ROOM_A", "ROOM_C"},    // north, x kept
        {"Door_AC/Trigger_U", {-0.10f, 1.28f}, {-0.10f, 0.52f}, "ROOM_C", "ROOM_A"},  // south, x kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        s_aPassages.clear();
        PlaceShip({-1.0f, -0.5f});
        // The wait has to be longer than the 0.35 s for which a passage keeps its triggers off.
        // Otherwise the second case, on the same doorway as the first, would find its trigger
        // dead.
        RunUntil(Now(), 0.45f);  // the last case's triggers are back on
        PlaceShip(c.ship);
        ASSERT_EQ(s_aPassages.size(), 1u);
        EXPECT_EQ(s_aPassages[0].from, world.Find(c.from));
        EXPECT_EQ(s_aPassages[0].to, world.Find(c.to));
        EXPECT_NEAR(GameGlobals::s_vRoomTransitionTo.x, c.arrival.x, 1e-5f);
        EXPECT_NEAR(GameGlobals::s_vRoomTransitionTo.y, c.arrival.y, 1e-5f);
        EXPECT_NEAR(GameGlobals::s_vRoomTransitionFrom.x, c.ship.x, 1e-4f);
        EXPECT_NEAR(GameGlobals::s_vRoomTransitionFrom.y, c.ship.y, 1e-4f);
    }
}

TEST_F(DoorwayTest, BothTriggersOfAPassageAreOffForThirtyFiveHundredthsOfASecond) {
    PlaceShip({1.80f, 0.0f});
    ASSERT_EQ(s_aPassages.size(), 1u);
    DoorwayTrigger* near = Trigger("Door_AB/Trigger_L");
    eng::GameObject* farSide = Find("Door_AB/Trigger_R");
    PlaceShip({-1.0f, -0.5f});  // out of the way, as the glide would take it
    // The two sides are switched off in different ways: the trigger that was entered loses only
    // its collider, while the object on the far side is deactivated as a whole.
    EXPECT_FALSE(near->m_gcTrigger->Enabled());
    EXPECT_FALSE(farSide->ActiveSelf());
    // The two samples at 0.32 and 0.37 s lie close around 0.35, so a return that is early or late
    // by a few frames fails.
    RunUntil(s_fPassageTime, 0.32f);
    EXPECT_FALSE(near->m_gcTrigger->Enabled());
    EXPECT_FALSE(farSide->ActiveSelf());
    RunUntil(s_fPassageTime, 0.37f);
    EXPECT_TRUE(near->m_gcTrigger->Enabled());
    EXPECT_TRUE(farSide->ActiveSelf());
    EXPECT_EQ(s_aPassages.size(), 1u);
}

TEST_F(DoorwayTest, ADoorwayShutBehindTheShipDuringTheGlideKeepsItsTriggersOff) {
    PlaceShip({1.80f, 0.0f});
    ASSERT_EQ(s_aPassages.size(), 1u);
    PlaceShip({-1.0f, -0.5f});
    RunUntil(s_fPassageTime, 0.2975f);  // the new room shuts its doors after its own delay
    // The doorway shuts before the 0.35 s are over. When they end, the far object becomes active
    // again, but neither collider may be switched on, because that would undo the Close. Opening
    // the doorway brings them back.
    Door("Door_AB")->Close();
    RunUntil(s_fPassageTime, 0.6f);
    EXPECT_FALSE(Trigger("Door_AB/Trigger_L")->m_gcTrigger->Enabled());
    EXPECT_FALSE(Trigger("Door_AB/Trigger_R")->m_gcTrigger->Enabled());
    EXPECT_TRUE(Find("Door_AB/Trigger_R")->ActiveSelf());
    Door("Door_AB")->Open();
    EXPECT_TRUE(Trigger("Door_AB/Trigger_L")->m_gcTrigger->Enabled());
}

TEST_F(DoorwayTest, OnlyTheShipPassesAndAShutDoorwayIgnoresIt) {
    Block("Crate", "Enemy", {1.80f, 0.0f}, {0.05f, 0.05f});
    eng::GameObject* drone = world.CreateObject("Drone");
    drone->tag = "Enemy";
    drone->transform().SetPosition(eng::Vec3{1.0f, 0.0f, 0.0f});
    world.BeginConstruction();
    // Without gravity the drone stays at the height of the trigger.
    drone->AddComponent<eng::Rigidbody>()->gravityScale = 0;
    drone->AddComponent<eng::CircleCollider>()->radius = 0.05f;
    world.EndConstruction();
    Frame();
    // The drone starts outside and is then put into the trigger, so its tag alone is what keeps a
    // passage from happening.
    drone->transform().SetPosition(eng::Vec3{1.82f, 0.0f, 0.0f});
    Frame(2);
    EXPECT_TRUE(s_aPassages.empty());

    Door("Door_AC")->Close();
    // Waiting out the whole slide means that the ship meets a doorway that is completely shut, not
    // one still closing.
    Frame(Frames(0.3f));
    PlaceShip({0.0f, 0.80f});  // right on the switched-off Trigger_D
    EXPECT_TRUE(s_aPassages.empty());
}

TEST_F(DoorwayTest, APassageHandsTheRoomsToTheGameMode) {
    // With no handler installed, the passage goes to the game mode, which takes the controller of
    // the room being entered. Door_AB suits this because both of its rooms carry a controller,
    // while ROOM_C has none.
    DoorwayTrigger::SetRoomTransitionHandler(nullptr);
    PlaceShip({1.80f, 0.05f});
    EXPECT_EQ(GameMode::GetRoomController(), world.Find("ROOM_B")->GetComponent<RoomControllerBase>());
    EXPECT_NEAR(GameGlobals::s_vRoomTransitionTo.x, 2.32f, 1e-5f);
    EXPECT_NEAR(GameGlobals::s_vRoomTransitionTo.y, 0.05f, 1e-4f);
}

TEST_F(DoorwayTest, DeveloperMenuDetailsNameBothArrivalPointsAndRooms) {
    const SDevMenuDoorDetails side = Door("Door_AB")->GetDoorwayDetails();
    // No ship is passing here, so the coordinate along the wall is the doorway's own -0.04. The
    // first point and room belong together: x = 1.52 is the arrival on the side of ROOM_A, and
    // 2.32 the one in ROOM_B.
    EXPECT_NEAR(side._vPos1.x, 1.52f, 1e-5f);
    EXPECT_NEAR(side._vPos1.y, -0.04f, 1e-5f);
    EXPECT_NEAR(side._vPos2.x, 2.32f, 1e-5f);
    EXPECT_EQ(side._goRoom1.Get(), world.Find("ROOM_A"));
    EXPECT_EQ(side._goRoom2.Get(), world.Find("ROOM_B"));
    const SDevMenuDoorDetails top = Door("Door_AC")->GetDoorwayDetails();
    EXPECT_NEAR(top._vPos1.y, 1.56f, 1e-5f);  // U first
    EXPECT_NEAR(top._vPos2.y, 0.52f, 1e-5f);
    EXPECT_EQ(top._goRoom1.Get(), world.Find("ROOM_C"));
    EXPECT_EQ(top._goRoom2.Get(), world.Find("ROOM_A"));
}

}  // namespace
}  // namespace hazardstest
