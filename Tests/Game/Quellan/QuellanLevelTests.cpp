// The shipped level of game A: the rooms at their cells with the controllers that fit them,
// the doorway graph, and the gates along the way to the heart.
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "Game/DoorsTeleportsBarriers/Switch_OneTime.h"
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/DoorsTeleportsBarriers/TriggerExitLevelOne.h"
#include "Game/RoomControllers/rc_EmptyRoom.h"
#include "Game/RoomControllers/rc_HeartOfIt.h"
#include "Game/RoomControllers/rc_R0C3_KeyVault.h"
#include "Game/RoomControllers/rc_R0C4_AnotherSecret.h"
#include "Game/RoomControllers/rc_R0C5_FirstBrains.h"
#include "Game/RoomControllers/rc_R0C7_FirstSpawners.h"
#include "Game/RoomControllers/rc_R1C2_LaserIntro.h"
#include "Game/RoomControllers/rc_R1C3_SwarmRoom.h"
#include "Game/RoomControllers/rc_R2C4_LaserBarrier.h"
#include "Game/RoomControllers/rc_R2C5_TopOfFall.h"
#include "Game/RoomControllers/rc_R4C1_SimplePatrolRoutes.h"
#include "Game/RoomControllers/rc_R4C9_LevelExitRoom.h"
#include "Game/RoomControllers/rc_RoomNoLogic.h"
#include "Game/RoomControllers/rc_Room_Level2_Spawn.h"
#include "Game/RoomControllers/rc_TestRoom_Zentrak.h"
#include "Game/Spawn_Death/Behaviour_Spawner.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "QuellanTestKit.h"

namespace quellantest {
namespace {

using Kind = rc_TestRoom_Zentrak::EZentrakEvents;

// Breadth-first walk along the edges of g. The start goes into the result, so callers that count
// rooms must include it: a room with no neighbours gives a set of one.
std::set<eng::GameObject*> Reachable(const std::map<eng::GameObject*, std::set<eng::GameObject*>>& g,
                                     eng::GameObject* from) {
    std::set<eng::GameObject*> seen{from};
    std::deque<eng::GameObject*> q{from};
    while (!q.empty()) {
        eng::GameObject* r = q.front();
        q.pop_front();
        // A room without an entry in g is a dead end, and find leaves the const map untouched. A
        // neighbour is queued only when its insert into seen is new, so a loop of rooms such as
        // A-B-C-A still ends after one visit to each.
        if (auto it = g.find(r); it != g.end())
            for (eng::GameObject* n : it->second)
                if (seen.insert(n).second) q.push_back(n);
    }
    return seen;
}

// Works in three passes: a table of named rooms and the controller type each must carry, then the
// position of every room whose name holds a row and column, then the kinds of wave room found in
// the level.
TEST_F(QuellanLevel, EveryNamedCellHoldsTheControllerThatFitsIt) {
    struct Case {
        const char* room;
        bool (*fits)(eng::GameObject*);
    };
    // Builds the check for one controller type. The null pointer is never followed, it only lets
    // the compiler deduce T. The unary plus turns the captureless lambda into a plain function
    // pointer, so rows with different types fit in one table.
    auto is = []<class T>(T*) { return +[](eng::GameObject* go) { return go->GetComponent<T>() != nullptr; }; };
    const Case cases[] = {
        {"ROOM_SpawnRoom", is((rc_RoomNoLogic*)nullptr)},
        {"ROOM_R0C4_AnotherSecret", is((rc_R0C4_AnotherSecret*)nullptr)},
        {"ROOM_R0C5_FirstBrains", is((rc_R0C5_FirstBrains*)nullptr)},
        {"ROOM_R0C7_FirstSpawners", is((rc_R0C7_FirstSpawners*)nullptr)},
        {"ROOM_R1C2_LaserIntro", is((rc_R1C2_LaserIntro*)nullptr)},
        {"ROOM_R1C3_SwarmRoom", is((rc_R1C3_SwarmRoom*)nullptr)},
        {"ROOM_R2C4_LaserBarrier", is((rc_R2C4_LaserBarrier*)nullptr)},
        {"ROOM_R2C5_TopOfFall", is((rc_R2C5_TopOfFall*)nullptr)},
        {"ROOM_R4C1_SimplePatrolRoutes", is((rc_R4C1_SimplePatrolRoutes*)nullptr)},
        {"ROOM_R4C9_LevelExitRoom", is((rc_R4C9_LevelExitRoom*)nullptr)},
        {"ROOM_R0C2_EmptyRoom", is((rc_EmptyRoom*)nullptr)},
        {"ROOM_R0C3_KeyVault", is((rc_R0C3_KeyVault*)nullptr)},
        {"ROOM_SpawnRoomLevel2", is((rc_Room_Level2_Spawn*)nullptr)},
        {"ROOM_L2_R7C0_HeartOfIt", is((rc_HeartOfIt*)nullptr)},
    };
    const eng::Vec3 spawn = RoomPos("ROOM_SpawnRoom");
    EXPECT_EQ(spawn.x, 0.0f) << "the ship starts at the origin, in the spawn room";
    EXPECT_EQ(spawn.y, 0.0f);
    for (const Case& c : cases) {
        eng::GameObject* go = Find(c.room);
        // Stops the test at a missing room, because the check below calls into the object.
        ASSERT_NE(go, nullptr) << c.room;
        EXPECT_TRUE(c.fits(go)) << c.room << " has the wrong controller";
    }
    // The scripted rooms stand at the cell their name gives (row 0 at the top), counted from
    // the spawn room at R2C1.
    for (const auto& [name, go] : Rooms(*world)) {
        // Nine characters guarantee that indices 6 and 8 exist. Names such as ROOM_SpawnRoom or
        // ROOM_L2_R7C0_HeartOfIt fail the prefix and are skipped, as they give no cell on this
        // grid.
        if (name.size() < 9 || name.compare(0, 6, "ROOM_R") != 0) continue;
        // Reads one digit each for row and column. ROOM_R4C9_LevelExitRoom gives row 4 and column
        // 9, so it must stand at x = 8 * 3.84 = 30.72 and y = -2 * 2.16 = -4.32.
        const int row = name[6] - '0', col = name[8] - '0';
        const eng::Vec3 p = go->transform().Position();
        EXPECT_NEAR(p.x, (col - 1) * 3.84f, 1e-4f) << name;
        EXPECT_NEAR(p.y, (2 - row) * 2.16f, 1e-4f) << name;
    }
    // The five test wave rooms, one of each kind.
    std::set<Kind> kinds;
    for (const auto& [name, go] : Rooms(*world))
        if (const auto* zk = go->GetComponent<rc_TestRoom_Zentrak>()) {
            kinds.insert(zk->m_iEvent);
            ASSERT_TRUE(zk->m_SpawnSet._goEnemyPrefab.IsValid()) << name;
        }
    // The set counts distinct kinds, so two rooms with the same event add only one entry.
    EXPECT_EQ(kinds.size(), 5u);
}

// Derives each cell from the room's position instead of its name, so rooms without a cell in their
// name are held to the grid too.
TEST_F(QuellanLevel, TheLevelIsAGridOfRoomsWithASecondLevelToTheHeart) {
    std::set<int> rows, cols;
    int level1 = 0;
    for (const auto& [name, go] : Rooms(*world)) {
        const eng::Vec3 p = go->transform().Position();
        // Rounds to the nearest cell, the inverse of the placement rule: x = 7.68 gives column 3,
        // y = -4.32 gives row 4. Rounding hides an offset, so the two checks below compare the
        // position with the exact cell again.
        const int col = static_cast<int>(std::lround(p.x / 3.84f)) + 1,
                  row = 2 - static_cast<int>(std::lround(p.y / 2.16f));
        EXPECT_NEAR(p.x, (col - 1) * 3.84f, 1e-4f) << name << " is off the grid";
        EXPECT_NEAR(p.y, (2 - row) * 2.16f, 1e-4f) << name << " is off the grid";
        // Rows count downwards and row 4, at y = -4.32, is the last one of level 1. Lower rooms
        // belong to level 2 and must not raise these counts.
        if (row <= 4) {
            ++level1;
            rows.insert(row);
            cols.insert(col);
        }
    }
    // Lower bounds, so rooms can be added without touching the test. The sets hold distinct rows
    // and columns, which keeps thirty rooms in one long line from passing.
    EXPECT_GE(level1, 30);
    EXPECT_GE(rows.size(), 5u);
    EXPECT_GE(cols.size(), 10u);
    const auto g = DoorGraph(*world);
    const auto level2 = Reachable(g, Find("ROOM_SpawnRoomLevel2"));
    EXPECT_TRUE(level2.count(Find("ROOM_L2_R7C0_HeartOfIt")));
    // The nine include the level 2 spawn room, where the walk starts, and the heart itself.
    EXPECT_GE(level2.size(), 9u) << "at least eight rooms lead to the heart";
    // On the grid, -6.0 falls between row 4 at -4.32 and row 5 at -6.48. A doorway leading from
    // level 2 into level 1 would bring a higher room into the set and fail here.
    for (eng::GameObject* r : level2) EXPECT_LT(r->transform().Position().y, -6.0f) << r->name << ": level 2 is apart";
}

// Checks every doorway trigger against its partner and its rooms first, then uses the doorway
// graph to see that no level 1 room is cut off.
TEST_F(QuellanLevel, EveryDoorwayJoinsTwoNeighboursAndEveryRoomCanBeReached) {
    const auto rooms = Rooms(*world);
    int doorways = 0;
    for (size_t s = 0; s < world->SceneCount(); ++s)
        for (const auto& o : world->SceneAt(s)->Objects()) {
            const Doorway* d = o->GetComponent<Doorway>();
            if (!d) continue;
            ++doorways;
            EXPECT_EQ(o->tag, "Doorway") << o->name << ": the developer menu finds doorways by tag";
            for (char edge : {'L', 'R', 'U', 'D'}) {
                eng::Collider* c = d->TriggerCollider(edge);
                // A doorway has triggers only on the edges it uses, so an absent edge is normal
                // and not a failure.
                if (!c) continue;
                const auto* t = c->GetComponent<DoorwayTrigger>();
                ASSERT_NE(t, nullptr) << o->name;
                const eng::GameObject* far = t->GetParams()._goOpposingSpawn.Get();
                ASSERT_NE(far, nullptr) << o->name;
                const auto* ft = far->GetComponent<DoorwayTrigger>();
                ASSERT_NE(ft, nullptr);
                // The link must hold in both directions. If this trigger names a partner that
                // names some third trigger, the pair fails.
                EXPECT_EQ(ft->GetParams()._goOpposingSpawn.Get(), c->gameObject())
                    << o->name << ": partners point at each other";
                ASSERT_NE(t->GetNextRoom(), nullptr) << o->name;
                ASSERT_NE(ft->GetNextRoom(), nullptr) << o->name;
                EXPECT_TRUE(rooms.count(t->GetNextRoom()->name)) << o->name << " names no real room";
                // The checks here read a trigger's GetNextRoom as the room the trigger itself
                // stands in, so the two partners must give different rooms.
                EXPECT_NE(t->GetNextRoom(), ft->GetNextRoom()) << o->name;
                // The trigger lies inside its own room, its arrival point inside the far one.
                const eng::Vec3 me = c->transform().Position(), room = t->GetNextRoom()->transform().Position();
                // 1.92 and 1.08 are half a room's width and height. The 0.04 moves the vertical
                // middle down to where the camera rests, so a room at y = 0 accepts triggers
                // between -1.12 and 1.04.
                EXPECT_LT(std::fabs(me.x - room.x), 1.92f) << o->name;
                EXPECT_LT(std::fabs(me.y - room.y + 0.04f), 1.08f) << o->name;
                const eng::Vec3 d3 = ft->GetNextRoom()->transform().Position() - room;
                // Measures the distance in cells, across plus down. A side neighbour gives 3.84 /
                // 3.84 + 0 = 1, a diagonal one gives 2 and the same room 0, so only rooms sharing
                // a wall pass.
                EXPECT_NEAR(std::fabs(d3.x) / 3.84f + std::fabs(d3.y) / 2.16f, 1.0f, 1e-3f)
                    << o->name << " joins rooms that do not touch";
            }
        }
    // Also guards the loop above, which would pass without checking anything if no doorway were
    // found.
    EXPECT_GE(doorways, 40);
    const auto g = DoorGraph(*world);
    const auto fromSpawn = Reachable(g, Find("ROOM_SpawnRoom"));
    for (const auto& [name, go] : rooms) {
        if (go->transform().Position().y < -6.0f) continue;  // level 2 is reached by the warp
        EXPECT_TRUE(fromSpawn.count(go)) << name << " cannot be reached from the spawn room";
    }
    // With every gate open: spawn -> exit room, and the warp's room -> heart.
    for (size_t s = 0; s < world->SceneCount(); ++s)
        for (const auto& o : world->SceneAt(s)->Objects())
            if (Doorway* d = o->GetComponent<Doorway>()) d->OpenInstant();
    EXPECT_TRUE(fromSpawn.count(Find("ROOM_R4C9_LevelExitRoom")));
    EXPECT_TRUE(Reachable(g, Find("ROOM_SpawnRoomLevel2")).count(Find("ROOM_L2_R7C0_HeartOfIt")));
}

/// What opens each room that shuts a door: a switch of its own, objects that can all be
/// killed, a swarm of killable blobs, or a wave of killable enemies.
TEST_F(QuellanLevel, EveryDoorThatShutsCanBeOpenedByWhatItsRoomAsks) {
    // The switch must be a child of the room and list that same room among its responders. A
    // switch that only answers to another object does not count.
    auto switchFor = [&](const char* room) {
        for (eng::GameObject* c : Find(room)->transform().Children())
            if (const auto* sw = c->GetComponent<Switch_OneTime>())
                for (const auto& r : sw->m_aResponders)
                    if (r.Get() == Find(room)) return true;
        return false;
    };
    // True when every listed object can be got rid of: it has hit points or, where spawners count,
    // it is a spawner with a spawn limit above zero. An empty list is refused, since the loop
    // would otherwise approve a room with nothing to kill. An empty reference is refused too.
    auto allKillable = [&](const RoomControllerBase* rc, bool spawnersToo) {
        if (rc->m_aRoomObjects.empty()) return false;
        for (const auto& r : rc->m_aRoomObjects) {
            const eng::GameObject* go = r.Get();
            if (!go) return false;
            if (go->GetComponent<TrackHitPoints>()) continue;
            const auto* sp = go->GetComponent<Behaviour_Spawner>();
            if (!(spawnersToo && sp && sp->m_iMaxSpawn > 0)) return false;  // a spent spawner removes itself
        }
        return true;
    };
    // The verdict is worked out while the table is built, and the loop at the end only reports it,
    // so one failing gate does not hide the others.
    struct Gate {
        const char* room;
        const char* opener;
        bool ok;
    };
    const auto* brains = Ctrl<rc_R0C5_FirstBrains>("ROOM_R0C5_FirstBrains");
    const auto* spawners = Ctrl<rc_R0C7_FirstSpawners>("ROOM_R0C7_FirstSpawners");
    const auto* swarm = Ctrl<rc_R1C3_SwarmRoom>("ROOM_R1C3_SwarmRoom");
    const auto* exitRoom = Ctrl<rc_R4C9_LevelExitRoom>("ROOM_R4C9_LevelExitRoom");
    // The name stays empty when the room or its swarm is missing. The swarm gate tests for that
    // before it loads the prefab by this name.
    std::string swarmBlob = swarm && swarm->m_gcSwarm ? swarm->m_gcSwarm->m_goAgentPrefab.Name() : "";
    std::vector<Gate> gates = {
        {"ROOM_R1C2_LaserIntro", "its switch", switchFor("ROOM_R1C2_LaserIntro")},
        {"ROOM_R0C4_AnotherSecret", "its switch", switchFor("ROOM_R0C4_AnotherSecret")},
        {"ROOM_R4C1_SimplePatrolRoutes", "its switch", switchFor("ROOM_R4C1_SimplePatrolRoutes")},
        {"ROOM_R0C5_FirstBrains", "killing its brains", brains && brains->m_gcDoorLeft && allKillable(brains, false)},
        {"ROOM_R0C7_FirstSpawners", "spending its spawners",
         spawners && spawners->m_aDoorRight && allKillable(spawners, true)},
        {"ROOM_R1C3_SwarmRoom", "killing the swarm's blobs",
         swarm && swarm->m_gcSwarm && swarm->m_gcDoorRight && swarm->m_gcDoorLeft && swarm->m_gcDoorBottom &&
             !swarmBlob.empty() && eng::Prefab::Load(swarmBlob).IsValid()},
        {"ROOM_R4C9_LevelExitRoom", "the exit key", exitRoom && exitRoom->m_gcExitBarrier},
    };
    // Wave rooms are found by their controller, so a new one is covered without a table entry.
    // Gate keeps a bare pointer for its room text, and a literal outlives this loop.
    for (const auto& [name, go] : Rooms(*world))
        if (const auto* zk = go->GetComponent<rc_TestRoom_Zentrak>()) {
            // All three are needed: three waves of zero enemies, for example, would leave nothing
            // to clear.
            const bool killable =
                zk->m_SpawnSet._goEnemyPrefab.IsValid() && zk->m_iNumberOfWaves > 0 && zk->m_iEnemiesToSpawn > 0;
            gates.push_back({"wave room", "clearing its waves", killable && !zk->m_aDoors.empty()});
        }
    for (const Gate& g : gates) EXPECT_TRUE(g.ok) << g.room << " should open by " << g.opener;
    // The one-way doors shut only what the way on no longer needs.
    const auto* fall = Ctrl<rc_R2C5_TopOfFall>("ROOM_R2C5_TopOfFall");
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->m_aDoors[0].Get(), DoorBetween("ROOM_R2C4_LaserBarrier", "ROOM_R2C5_TopOfFall"));
    // Compares pointers: both controllers must hold the very same Doorway, so the second shutting
    // closes no further way.
    EXPECT_EQ(Ctrl<rc_R2C4_LaserBarrier>("ROOM_R2C4_LaserBarrier")->m_aDoorRight.Get(), fall->m_aDoors[0].Get())
        << "after the second wave room the barrier room shuts the drop that is shut already";
    // The exit pad sits behind the exit barrier in the exit room.
    eng::GameObject* pad = Find("ROOM_R4C9_LevelExitRoom/ExitPad");
    ASSERT_NE(pad, nullptr);
    EXPECT_NE(pad->GetComponent<TriggerExitLevelOne>(), nullptr);
    // Behind means further right: the pad needs a larger x than the barrier.
    EXPECT_GT(pad->transform().Position().x, exitRoom->m_gcExitBarrier->transform().Position().x);
    // The fourth wave room that opens the exit, and the key vault, can be reached.
    const auto g = DoorGraph(*world);
    const auto fromSpawn = Reachable(g, Find("ROOM_SpawnRoom"));
    EXPECT_TRUE(fromSpawn.count(Find("ROOM_R2C7_Zentrak4")));
    EXPECT_TRUE(fromSpawn.count(Find("ROOM_R0C3_KeyVault")));
    // The room's name alone does not show which event it runs, so the controller's own setting is
    // checked as well.
    EXPECT_EQ(Ctrl<rc_TestRoom_Zentrak>("ROOM_R2C7_Zentrak4")->m_iEvent, Kind::_ZK4_LoadsaBaddies);
}

}  // namespace
}  // namespace quellantest
