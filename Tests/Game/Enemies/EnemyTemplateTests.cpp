// Every shipped enemy and enemy-bullet template loads and instantiates, and carries what its
// kind needs to live in a room and be shot.
#include <algorithm>
#include <filesystem>

#include "EnemiesTestWorld.h"
#include "Game/Bullets/BulletMovement.h"
#include "Game/Guns/GunBase.h"
#include "Game/NPC/EnemyObjectBase.h"
#include "Game/Spawn_Death/Behaviour_Spawner.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Game/Triggers/TriggerInRangeOfPlayer.h"

namespace enemytest {
namespace {

// Scanning the source asset folder means a newly added template is tested without editing this
// code. The result is the file name without its suffix, the form Instance takes:
// "Enemy_Mine.prefab.json" gives "Enemy_Mine". A missing folder makes directory_iterator throw
// rather than yield an empty list.
std::vector<std::string> TemplatesIn(const char* folder) {
    std::vector<std::string> names;
    const std::filesystem::path dir = std::filesystem::path(QUELLAN_SOURCE_ASSETS) / "Prefabs" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string file = entry.path().filename().string();
        const std::string suffix = ".prefab.json";
        // The strict comparison drops a file called just ".prefab.json", which would otherwise
        // give an empty name.
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    // directory_iterator promises no order, so sorting keeps the run order the same on every
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

class EnemyTemplates : public EnemiesWorld {};

TEST_F(EnemyTemplates, EveryEnemyTemplateLoadsAndIsARoomEnemy) {
    const auto names = TemplatesIn("Enemies");
    // The floor stops the loop below from passing because the scan found next to nothing.
    ASSERT_GE(names.size(), 15u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        eng::GameObject* go = Instance(name, {0.5f, 0.3f, 0.0f});
        // A failed ASSERT leaves the whole test, so the templates sorted after this one are not
        // tried.
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->tag, "Enemy");
        int iRoomObjects = 0;
        EnemyContext::ForEachRoomObject(go, [&](IRoom_EnemyObject&) { ++iRoomObjects; });
        EXPECT_GT(iRoomObjects, 0) << "nothing wakes it on room entry";
        const bool bSpawner = go->GetComponent<Behaviour_Spawner>() != nullptr;
        // A spawner is let off the hit-point rule, since it can go by being spent instead of shot.
        if (!bSpawner) {
            EXPECT_NE(go->GetComponentInChildren<TrackHitPoints>(), nullptr) << "cannot be killed";
        }
        Frame(2);  // first activation and a couple of steps without a room
        RoomEnter(go);
        Frame(2);
        world.Destroy(go);
        Frame();
    }
}

TEST_F(EnemyTemplates, EveryEnemyBulletTemplateLoadsAndMoves) {
    const auto names = TemplatesIn("EnemyBullets");
    ASSERT_GE(names.size(), 5u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        eng::GameObject* go = Instance(name, {0.0f, -0.5f, 0.0f});
        ASSERT_NE(go, nullptr);
        const bool bBullet = go->GetComponent<BulletMovement>() != nullptr;
        // Some shots carry BulletMovement and others are missiles tagged as enemies. Having either
        // is enough, and the stricter tag check applies to the first kind only.
        EXPECT_TRUE(bBullet || go->CompareTag("Enemy")) << "neither a bullet nor a shootable missile";
        if (bBullet) {
            EXPECT_EQ(go->tag, "EnemyBullet");
        }
        Frame(2);
        world.Destroy(go);
        Frame();
    }
}

}  // namespace
}  // namespace enemytest
