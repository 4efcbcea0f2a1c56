// What the shipped level's rooms hold, read from the loaded scene: every room has something to
// fight, solve or find; the main route is busy and gets harder toward the exit and again toward
// the heart; enough rooms have inner geometry; the floors are tinted by region.
#include <deque>
#include <numeric>

#include "Engine/Physics/Collider.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/DoorsTeleportsBarriers/Switch_OneTime.h"
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/DoorsTeleportsBarriers/TriggerExitLevelOne.h"
#include "Game/NPC/RotatingLaserBeam.h"
#include "Game/RoomControllers/rc_R0C3_KeyVault.h"
#include "Game/RoomControllers/rc_TestRoom_Zentrak.h"
#include "Game/Spawn_Death/Behaviour_Spawner.h"
#include "Game/Spawn_Death/SpawnPrefab.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Game/Transforms/SwarmController.h"
#include "Game/Transforms/SwarmMovement.h"
#include "QuellanTestKit.h"

namespace quellantest {
namespace {

/// What one room holds, counted over its objects (the shell of walls and doorways aside).
struct SRoomContent {
    int iThreats = 0;   // enemies that can be killed, spawners, swarm blobs, lasers, barriers, waves
    int iPuzzles = 0;   // switches
    int iRewards = 0;   // crates that drop something, the key, the exit pad
    int iGeometry = 0;  // solid pieces of the room's own: pillars, blocks
    bool bTinted = false;
    eng::Color cTint{};
};

void CountObject(const eng::GameObject& go, SRoomContent& c) {
    if (const auto* swarm = go.GetComponent<SwarmController>()) {
        c.iThreats += static_cast<int>(swarm->m_fSpawnCount);
        return;  // its blobs are the swarm
    }
    if (go.GetComponent<SwarmMovement>()) return;
    const bool bEnemy = go.CompareTag(Types::s_sTag_Enemy);
    if (bEnemy && go.GetComponent<TrackHitPoints>()) ++c.iThreats;
    else if (go.GetComponent<Behaviour_Spawner>() || go.GetComponent<TimedLaserBarrier>() ||
             go.GetComponent<RotatingLaserBeam>())
        ++c.iThreats;
    if (go.GetComponent<Switch_OneTime>()) ++c.iPuzzles;
    else if ((go.CompareTag(Types::s_sTag_Destructible) && go.GetComponent<SpawnPrefab>()) ||
             go.GetComponent<TriggerExitLevelOne>())
        ++c.iRewards;
    else if (go.CompareTag(Types::s_sTAG_Environment) && !go.GetComponent<RotatingLaserBeam>())
        if (const auto* col = go.GetComponent<eng::Collider>(); col && !col->isTrigger) ++c.iGeometry;
    for (const eng::GameObject* child : go.transform().Children()) CountObject(*child, c);
}

SRoomContent Content(const eng::GameObject& room) {
    SRoomContent c;
    if (const auto* zk = room.GetComponent<rc_TestRoom_Zentrak>())
        c.iThreats += zk->m_iEnemiesToSpawn * zk->m_iNumberOfWaves;
    if (room.GetComponent<rc_R0C3_KeyVault>()) ++c.iRewards;
    for (const eng::GameObject* child : room.transform().Children()) {
        if (child->name == "Shell") continue;
        if (child->name == "FloorTint") {
            if (const auto* sr = child->GetComponent<eng::SpriteRenderer>()) {
                c.bTinted = true;
                c.cTint = sr->color;
            }
            continue;
        }
        CountObject(*child, c);
    }
    return c;
}

/// The way through each level as a player must walk it (rooms seen again included), from the
/// start to the exit pad and from the warp's arrival to the heart.
const std::vector<std::vector<const char*>>& MainRoutes() {
    static const std::vector<std::vector<const char*>> s_routes = {
        {"ROOM_SpawnRoom",
         "ROOM_R2C2",
         "ROOM_R2C3",
         "ROOM_R2C4_LaserBarrier",
         "ROOM_R2C5_TopOfFall",
         "ROOM_R3C5",
         "ROOM_R4C5",
         "ROOM_R4C4",
         "ROOM_R4C3_Zentrak2",
         "ROOM_R4C2",
         "ROOM_R4C1_SimplePatrolRoutes",
         "ROOM_R3C1",
         "ROOM_SpawnRoom",
         "ROOM_R1C1",
         "ROOM_R1C2_LaserIntro",
         "ROOM_R1C3_SwarmRoom",
         "ROOM_R1C4",
         "ROOM_R0C4_AnotherSecret",
         "ROOM_R0C3_KeyVault",
         "ROOM_R0C4_AnotherSecret",
         "ROOM_R0C5_FirstBrains",
         "ROOM_R0C6",
         "ROOM_R0C7_FirstSpawners",
         "ROOM_R0C8",
         "ROOM_R0C9",
         "ROOM_R1C9",
         "ROOM_R2C9",
         "ROOM_R2C8",
         "ROOM_R2C7_Zentrak4",
         "ROOM_R2C8",
         "ROOM_R2C9",
         "ROOM_R3C9",
         "ROOM_R4C9_LevelExitRoom"},
        {"ROOM_SpawnRoomLevel2", "ROOM_L2_R6C1", "ROOM_L2_R6C2", "ROOM_L2_R6C3", "ROOM_L2_R6C4", "ROOM_L2_R7C4",
         "ROOM_L2_R7C3", "ROOM_L2_R7C2", "ROOM_L2_R7C1", "ROOM_L2_R7C0_HeartOfIt"},
    };
    return s_routes;
}

float Mean(const std::vector<int>& v) {
    return v.empty() ? 0.0f : static_cast<float>(std::accumulate(v.begin(), v.end(), 0)) / static_cast<float>(v.size());
}

TEST_F(QuellanLevel, EveryRoomHasSomethingToFightSolveOrFind) {
    for (const auto& [name, go] : Rooms(*world)) {
        const SRoomContent c = Content(*go);
        EXPECT_GT(c.iThreats + c.iPuzzles + c.iRewards, 0) << name << " holds nothing but its walls";
    }
}

TEST_F(QuellanLevel, TheMainRouteIsBusyAndGetsHarderTowardItsEnd) {
    const auto graph = DoorGraph(*world);
    for (const auto& route : MainRoutes()) {
        SCOPED_TRACE(route.back());
        std::vector<const eng::GameObject*> seen;
        std::vector<int> threats, plainThreats;  // plain: the test wave rooms left out
        for (size_t i = 0; i < route.size(); ++i) {
            eng::GameObject* go = Find(route[i]);
            ASSERT_NE(go, nullptr) << route[i];
            if (i > 0) {
                eng::GameObject* prev = Find(route[i - 1]);
                const auto it = graph.find(prev);
                EXPECT_TRUE(it != graph.end() && it->second.count(go))
                    << route[i - 1] << " has no doorway to " << route[i];
            }
            if (std::find(seen.begin(), seen.end(), go) != seen.end()) continue;
            seen.push_back(go);
            const int n = Content(*go).iThreats;
            threats.push_back(n);
            if (!go->GetComponent<rc_TestRoom_Zentrak>()) plainThreats.push_back(n);
        }
        EXPECT_GE(Mean(threats), 5.0f) << "threats per room on the main route";
        // Harder toward the end: the last third of the ordinary rooms against the first third.
        const size_t third = plainThreats.size() / 3;
        ASSERT_GT(third, 0u);
        const std::vector<int> first(plainThreats.begin(), plainThreats.begin() + static_cast<long>(third));
        const std::vector<int> last(plainThreats.end() - static_cast<long>(third), plainThreats.end());
        EXPECT_GT(Mean(last), Mean(first) + 1.0f) << "the last rooms before the end are not harder than the first";
    }
}

TEST_F(QuellanLevel, AtLeastTenRoomsHaveInnerGeometry) {
    int rooms = 0;
    for (const auto& [name, go] : Rooms(*world))
        if (Content(*go).iGeometry >= 2) ++rooms;
    EXPECT_GE(rooms, 10);
}

TEST_F(QuellanLevel, FloorsAreTintedByRegionAndEachRegionHangsTogether) {
    const auto rooms = Rooms(*world);
    const auto graph = DoorGraph(*world);
    auto key = [](const eng::Color& c) { return std::tuple{c.r, c.g, c.b, c.a}; };
    std::map<std::tuple<float, float, float, float>, std::set<eng::GameObject*>> regions;
    for (const auto& [name, go] : rooms) {
        const SRoomContent c = Content(*go);
        EXPECT_TRUE(c.bTinted) << name << " has no floor tint";
        if (c.bTinted) regions[key(c.cTint)].insert(go);
    }
    EXPECT_GE(regions.size(), 4u) << "floor tints";
    // A region is one stretch of the level: its rooms reach each other without leaving it.
    for (const auto& [tint, members] : regions) {
        std::set<eng::GameObject*> reached{*members.begin()};
        std::deque<eng::GameObject*> queue{*members.begin()};
        while (!queue.empty()) {
            eng::GameObject* r = queue.front();
            queue.pop_front();
            if (auto it = graph.find(r); it != graph.end())
                for (eng::GameObject* n : it->second)
                    if (members.count(n) && reached.insert(n).second) queue.push_back(n);
        }
        EXPECT_EQ(reached.size(), members.size()) << "the region of " << (*members.begin())->name << " falls apart";
    }
}

}  // namespace
}  // namespace quellantest
