// The game context is how guns, bullets, enemies, movers and pick-ups reach the running game
// without knowing the game instance or the game mode. These tests stand in for both.
#include <gtest/gtest.h>

#include "Game/Guns/WeaponsGameLink.h"
#include "Game/NPC/EnemyContext.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GameGlobals.h"
#include "Global/GameContext.h"
#include "Global/GameStatics.h"

namespace {

// Both flags are plain fields that the overrides read at each call, so a test can change them
// between checks while the same object stays registered.
struct StandInPlayer : IGamePlayer {
    bool alive = true;
    bool canMove = true;
    bool PlayerIsAlive() const override { return alive; }
    bool GetPlayerCanMove() const override { return canMove; }
    float GetPlayerMovementSpeed() const override { return 0.5f; }
    bool AddScore(uint32_t) override { return true; }
    bool DecMultiplier(uint32_t) override { return true; }
};

// Hands out the one player it is given and null for the rest. It answers false to m_bIsQuellan
// because the links answer true when no game is registered, so a false result shows that the
// question reached this object.
struct StandInGame : IGameServices {
    IGamePlayer* player = nullptr;
    eng::GameObject* GetPlayerObject() const override { return nullptr; }
    PlayerState* GetPlayerState() const override { return nullptr; }
    IGamePlayer* GetPlayer() const override { return player; }
    PlayerController* GetPlayerController() const override { return nullptr; }
    eng::Vec2 GetPlayerTrajectory() const override { return {}; }
    bool m_bIsQuellan() const override { return false; }
    GameAudioManager* GetAudioManager() const override { return nullptr; }
    eng::GameObject* GetGameCamera() const override { return nullptr; }
};

class GameContextTest : public ::testing::Test {
protected:
    void SetUp() override { GameStatics::ResetToProcessStart(); }
    void TearDown() override {
        // The registered game is a local of the test body and is already destroyed when TearDown
        // runs, so the pointer has to be dropped before the reset or the next test can reach it.
        GameContext::Get().services = nullptr;
        GameStatics::ResetToProcessStart();
    }
};

TEST_F(GameContextTest, AchievementsStillReachTheRecordAfterAReset) {
    // A reset must leave the rules in place: pick-ups and kills unlock through the context.
    ASSERT_FALSE(GameGlobals::TestAchievement(EAchievementIdentifier::_GotTheKey));
    GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_GotTheKey);
    EXPECT_TRUE(GameGlobals::TestAchievement(EAchievementIdentifier::_GotTheKey));
}

// Two questions are kept apart: PlayerStateSaysAlive follows the alive flag alone, while both
// PlayerIsAlive functions also need a player who can move. A living player locked in place
// therefore gives true for the first and false for the other two.
TEST_F(GameContextTest, BulletsEnemiesAndTheContextShareOneRuleForAPlayerWhoMayMove) {
    struct Case {
        bool alive, canMove;
        bool saysAlive, mayMove;
    };
    const Case kCases[] = {
        {true, true, true, true},
        {true, false, true, false},  // locked by a room transition: absent for enemies
        {false, true, false, false},
        {false, false, false, false},
    };
    StandInPlayer player;
    StandInGame game;
    game.player = &player;
    GameContext::Get().services = &game;
    for (const Case& c : kCases) {
        player.alive = c.alive;
        player.canMove = c.canMove;
        SCOPED_TRACE(testing::Message() << "alive " << c.alive << ", can move " << c.canMove);
        EXPECT_EQ(WeaponsGameLink::PlayerStateSaysAlive(), c.saysAlive);
        EXPECT_EQ(WeaponsGameLink::PlayerIsAlive(), c.mayMove);
        EXPECT_EQ(EnemyContext::PlayerIsAlive(), c.mayMove);
        // Having a player does not depend on its condition: this holds for the dead rows as well.
        EXPECT_TRUE(WeaponsGameLink::HasPlayer());
    }
    EXPECT_FALSE(WeaponsGameLink::IsQuellan());
    EXPECT_FALSE(MoverContext::IsQuellan());
}

// Registers no services, so each call has to fall back to its own default: no player, speed 0 and
// game A.
TEST_F(GameContextTest, WithoutAGameInstanceThereIsNoPlayerAndGameARuns) {
    EXPECT_FALSE(WeaponsGameLink::HasPlayer());
    EXPECT_FALSE(WeaponsGameLink::PlayerIsAlive());
    EXPECT_FALSE(EnemyContext::PlayerIsAlive());
    EXPECT_EQ(EnemyContext::PlayerMovementSpeed(), 0.0f);
    EXPECT_TRUE(WeaponsGameLink::IsQuellan());
    EXPECT_EQ(MoverContext::PlayerObject(), nullptr);
}

}  // namespace
