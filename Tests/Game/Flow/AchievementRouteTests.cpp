// Every achievement has a way to earn it in the shipped scenes. Each case brings a real game to
// the brink of one achievement, takes the last step a player would take, and checks that the
// achievement word in the preferences store gained exactly that one bit.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "../Quellan/QuellanTestKit.h"
#include "Engine/Data/Template.h"
#include "Game/RoomControllers/rc_BrakkusController.h"
#include "Game/RoomControllers/rc_TestRoom_Zentrak.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/GameMode_Brakkus.h"
#include "Player/PlayerInventory.h"

namespace quellantest {
namespace {

using EA = EAchievementIdentifier;

// Declared ahead because Step takes the fixture by reference, Route holds Steps, and the fixture
// in turn uses Route as its parameter type.
class AchievementRoute;
using Step = void (*)(AchievementRoute&);

// One achievement and the way to earn it. The steps are plain function pointers, so the lambdas in
// the table can't capture anything and reach the game only through the fixture passed to them.
struct Route {
    EA id;
    const char* sName;
    // Chooses which of the two games the test starts before running brink.
    bool bBrakkus;
    Step brink;  // from the start of the game to just before the achievement
    Step act;    // the step that earns it
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it a failure would show the struct's raw bytes.
void PrintTo(const Route& r, std::ostream* os) { *os << r.sName; }

class AchievementRoute : public QuellanKit, public ::testing::WithParamInterface<Route> {
public:
    // Static, because the suite is instantiated from this list before any fixture object exists.
    static std::vector<Route> Table();

protected:
    // Returns normally only once wave 1 is live. A failed ASSERT in a helper like this leaves just
    // the helper, so callers have to look at HasFatalFailure before going on.
    void StartBrakkus() {
        std::string error;
        // The start request has to be in place before Boot, which then brings the game up in the
        // requested level.
        ASSERT_TRUE(GameStateManager::RequestDevelopmentStart("Lvl_Brakkus", true, error)) << error;
        Boot();
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 2.0f));
        ASSERT_TRUE(RunUntilWave(1));
    }
    rc_BrakkusController* Arena() const { return GameMode_Brakkus::GetController(); }
    bool RunUntilWave(int iWave) {
        // The controller is tested first because it may not exist yet while the level loads. The
        // wave number alone is not enough: m_bIsPlaying must also be set for the wave to count as
        // live.
        return RunUntil([&] { return Arena() && Arena()->m_bIsPlaying && Arena()->m_iCurrentWave == iWave; }, 6.0f);
    }
    /// The live wave shot down; runs until the next one is live.
    void ClearWave() {
        // Read before anything is destroyed, because the controller moves the number on once the
        // wave is gone.
        const int iNext = Arena()->m_iCurrentWave + 1;
        // The enemies are destroyed directly, without going through their hit points. Empty
        // references and objects already on their way out are skipped.
        for (const auto& r : Arena()->m_aBrakRoomObjects)
            if (eng::GameObject* go = r.Get(); go && !go->IsDestroying()) world->Destroy(go);
        ASSERT_TRUE(RunUntilWave(iNext)) << "wave " << iNext << " never went live";
    }
    eng::GameObject* AWaveEnemy() const {
        for (const auto& r : Arena()->m_aBrakRoomObjects)
            if (eng::GameObject* go = r.Get(); go && !go->IsDestroying()) return go;
        return nullptr;
    }

    /// The first killable enemy placed in the room.
    eng::GameObject* AnEnemyIn(std::string_view sRoom) const {
        // Only direct children are searched, and both the tag and the hit points must be on the
        // child itself. The result is null when nothing matches, which ShootDown reports as a
        // failure.
        for (eng::GameObject* go : Find(sRoom)->transform().Children())
            if (go->CompareTag(Types::s_sTag_Enemy) && go->GetComponent<TrackHitPoints>()) return go;
        return nullptr;
    }
    /// The player's shots, as many as it takes.
    void ShootDown(eng::GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto* hp = go->GetComponent<TrackHitPoints>();
        ASSERT_NE(hp, nullptr) << go->name;
        // One point of damage per call, and at most 100 calls, so a target that takes no damage
        // ends in the failure below instead of an endless loop.
        for (int i = 0; i < 100 && hp->m_iHitPointsRemaining > 0; ++i) hp->DoOnImpactFromPlayer(1, false, false);
        ASSERT_EQ(hp->m_iHitPointsRemaining, 0) << go->name << " survived";
        RunFrames(2);
    }
    /// A pick-up made beside the ship, left to drift in and be taken.
    void Collect(std::string_view sTemplate) {
        const eng::Prefab pickup = eng::Prefab::Load(sTemplate);
        ASSERT_TRUE(pickup.IsValid()) << sTemplate;
        const eng::Vec3 at = Ship()->transform().Position();
        // The pick-up appears 0.1 to the right of wherever the ship is, so the same helper works
        // in each room and in both games.
        ASSERT_NE(eng::Instantiate(pickup, eng::Vec3{at.x + 0.1f, at.y, at.z}), nullptr);
        RunSeconds(1.0f);
    }
    /// The room entered from its neighbour and every wave of it shot down.
    void WinWaveRoom(std::string_view sFrom, std::string_view sRoom) {
        // The controller is looked up before the door is passed, so a wrong room name fails here
        // and not after the 90 s timeout.
        auto* rc = Ctrl<rc_TestRoom_Zentrak>(sRoom);
        ASSERT_NE(rc, nullptr) << sRoom;
        PassDoor(sFrom, sRoom);
        // The condition does the work as well as the waiting: on each evaluation it destroys
        // whatever the room holds at that moment, so later waves are cleared as they arrive until
        // the room reports itself completed.
        const bool bWon = RunUntil(
            [&] {
                for (auto& r : rc->m_aRoomObjects)
                    if (eng::GameObject* go = r.Get(); go && !go->IsDestroying()) world->Destroy(go);
                return rc->IsCompleted();
            },
            90.0f);
        ASSERT_TRUE(bWon) << sRoom << " was never won";
    }
    void Enter(std::string_view sRoom, eng::Vec2 vOffset = {}) {
        // God mode comes first, so nothing in the room can kill the ship during the jump or the
        // second that follows.
        God();
        JumpTo(sRoom, vOffset);
        RunSeconds(1.0f);
    }

    // The cast to unsigned lets the word be compared and masked as plain bits, whatever the sign
    // of the stored integer.
    uint32_t StoredWord() const { return static_cast<uint32_t>(m_prefs->GetInt("Achievements")); }
};

// Rows must stand in id order, which a test below checks. Each brink stops one step short: it may
// earn other achievements on the way, but never the row's own, or the test fails before act runs.
std::vector<Route> AchievementRoute::Table() {
    using T = AchievementRoute;
    auto none = [](T&) {};
    return {
        {EA::_WelcomeToQuellan, "WelcomeToQuellan", false, [](T& t) { t.Enter("ROOM_R1C1"); },
         [](T& t) {
             t.PassDoor("ROOM_R1C1", "ROOM_R1C2_LaserIntro");
             t.RunSeconds(0.5f);
         }},
        {EA::_WelcomeToBrakkus, "WelcomeToBrakkus", true, none, none},
        {EA::_MillionInQuellan, "MillionInQuellan", false,
         [](T& t) {
             t.Enter("ROOM_R1C1");
             // One point short of a million, so whatever the next kill is worth takes the score
             // over.
             t.Player()->m_iScore = 999'999;
         },
         [](T& t) { t.ShootDown(t.AnEnemyIn("ROOM_R1C1")); }},
        {EA::_MillionInBrakkus, "MillionInBrakkus", true, [](T& t) { t.Player()->m_iScore = 999'999; },
         [](T& t) { t.ShootDown(t.AWaveEnemy()); }},
        {EA::_FullPowerQuellan, "FullPowerQuellan", false,
         [](T& t) {
             // Two of the power-ups are given directly. The speed pick-up collected in act is the
             // one that completes the set.
             t.Player()->AddPowerUp(EPowerUp::_LASER_TRIPLE);
             t.Player()->AddPowerUp(EPowerUp::_OPTION);
         },
         [](T& t) { t.Collect("Pickup_Speed2"); }},
        {EA::_99MultQuellan, "99MultQuellan", false, [](T& t) { t.Player()->AddMultiplier(97); },
         [](T& t) { t.Collect("Pickup_Multiplier"); }},
        {EA::_50MultBrakkus, "50MultBrakkus", true, [](T& t) { t.Player()->AddMultiplier(48); },
         [](T& t) { t.Collect("Pickup_Multiplier"); }},
        {EA::_Zub, "Zub", false,
         [](T& t) {
             t.Enter("ROOM_R1C8", {-1.2f, 0.5f});
         },
         [](T& t) {
             t.Fly({-1.0f, 0.0f}, 1.0f);
         }},
        {EA::_GotTheKey, "GotTheKey", false,
         [](T& t) {
             // The offset puts the ship to the right of the key, so flying left for 1.5 s in act
             // takes it.
             t.Enter("ROOM_R0C3_KeyVault", {-0.3f, -0.04f});
         },
         [](T& t) {
             t.Fly({-1.0f, 0.0f}, 1.5f);
         }},
        {EA::_CompletedQuellan, "CompletedQuellan", false,
         [](T& t) {
             t.Enter("ROOM_L2_R7C0_HeartOfIt", {-1.2f, -0.04f});
         },
         [](T& t) {
             // A single hit of 999 stands in for the whole fight, so the row does not depend on
             // the heart's exact hit points.
             t.Find("ROOM_L2_R7C0_HeartOfIt/HeartRoomObjects/Heart")
                 ->GetComponent<TrackHitPoints>()
                 ->DoOnImpactFromPlayer(999, false, false);
             t.RunSeconds(0.5f);
         }},
        {EA::_10LevelsBrakkus, "10LevelsBrakkus", true,
         [](T& t) {
             // God mode keeps the ship alive through the waves. The loop stops with wave 9 live,
             // and clearing that one in act brings up wave 10. The loop also checks
             // HasFatalFailure, because a ClearWave that fails returns without advancing the wave
             // and would otherwise be repeated forever.
             t.Player()->m_bIsGod = true;
             while (t.Arena()->m_iCurrentWave < 9 && !t.HasFatalFailure()) t.ClearWave();
         },
         [](T& t) { t.ClearWave(); }},
        {EA::_10LivesBrakkus, "10LivesBrakkus", true, [](T& t) { t.Player()->m_iLives = 9; },
         [](T& t) { t.Collect("Pickup_Life"); }},
        {EA::_FirstDeath, "FirstDeath", false, none,
         [](T& t) {
             // The game mode's death handler is called directly, so no enemy or bullet is needed
             // to cause the death.
             GameMode::OnPlayerHasDied();
             t.RunFrames(2);
         }},
        {EA::_SweetBangBang, "SweetBangBang", true,
         [](T& t) {
             // The death count is set close to what is needed, so a single further death earns the
             // bit.
             t.Player()->m_iNumberOfDeaths = 200;
             t.Player()->m_bIsGod = false;
         },
         [](T& t) {
             GameMode::OnPlayerHasDied();
             t.RunFrames(2);
         }},
        {EA::_YoullBeNeedingThat, "YoullBeNeedingThat", false, [](T& t) { t.Enter("ROOM_R1C0"); },
         [](T& t) { t.ShootDown(t.Find("ROOM_R1C0/Reward")); }},
        {EA::_NotOptional, "NotOptional", false, [](T& t) { t.Enter("ROOM_R2C4_LaserBarrier"); },
         [](T& t) { t.ShootDown(t.Find("ROOM_R2C4_LaserBarrier/Reward")); }},
        {EA::_PartyLike2084, "PartyLike2084", false, [](T& t) { t.Enter("ROOM_R2C2"); },
         [](T& t) { t.WinWaveRoom("ROOM_R2C2", "ROOM_R3C2_Zentrak1"); }},
        {EA::_SmashTV, "SmashTV", false, [](T& t) { t.Enter("ROOM_R4C2"); },
         [](T& t) { t.WinWaveRoom("ROOM_R4C2", "ROOM_R4C3_Zentrak2"); }},
        {EA::_TotalCarnage, "TotalCarnage", false, [](T& t) { t.Enter("ROOM_R1C4"); },
         [](T& t) { t.WinWaveRoom("ROOM_R1C4", "ROOM_R1C5_Zentrak3"); }},
        {EA::_Llamatron, "Llamatron", false, [](T& t) { t.Enter("ROOM_R3C9"); },
         [](T& t) { t.WinWaveRoom("ROOM_R3C9", "ROOM_R3C8_Zentrak5"); }},
    };
}

TEST_P(AchievementRoute, TheRouteStoresExactlyItsBit) {
    const Route& route = GetParam();
    // Game B's welcome is the start itself: its brink is before the game.
    if (route.id != EA::_WelcomeToBrakkus) {
        if (route.bBrakkus) StartBrakkus();
        else StartQuellan();
        // ASSERT inside a helper does not stop the test, so this check is repeated after each
        // stage. Without it the later stages would run on a game that never started.
        ASSERT_FALSE(HasFatalFailure());
    }
    route.brink(*this);
    ASSERT_FALSE(HasFatalFailure());
    // An achievement's id is its bit position in the stored word: id 3 gives 1 << 3 = 8.
    const uint32_t iBit = uint32_t{1} << static_cast<int>(route.id);
    // Taken after brink, so bits earned while getting there count as already present. The final
    // comparison with iBefore | iBit then fails both when the bit is missing and when act earns a
    // second one.
    const uint32_t iBefore = StoredWord();
    ASSERT_EQ(iBefore & iBit, 0u) << "earned before its last step";

    // For this row the start of the game is the earning step, so it runs only after the word has
    // been sampled. The row's act does nothing.
    if (route.id == EA::_WelcomeToBrakkus) StartBrakkus();
    route.act(*this);
    ASSERT_FALSE(HasFatalFailure());
    RunFrames(2);
    EXPECT_EQ(StoredWord(), iBefore | iBit);
    EXPECT_TRUE(GameGlobals::TestAchievement(route.id));
}

TEST(AchievementRouteTable, EveryAchievementHasOneRoute) {
    std::vector<int> ids;
    for (const Route& r : AchievementRoute::Table()) ids.push_back(static_cast<int>(r.id));
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(Types::s_iNumAchievements); ++i) all.push_back(i);
    // Comparing whole lists catches a missing id, a duplicate and a row out of order in one check.
    EXPECT_EQ(ids, all) << "one row per achievement, in id order";
}

// The row's name becomes the test's suffix, so a single achievement can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(AllTwenty, AchievementRoute, ::testing::ValuesIn(AchievementRoute::Table()),
                         [](const auto& info) { return std::string(info.param.sName); });

// The key, once taken, goes where the ship goes and stays a little way behind it.
TEST_F(QuellanLevel, TheCollectedKeyFollowsTheShip) {
    God();
    // Same room, offset and flight as the GotTheKey row above, so both depend on the key staying
    // to the left of this spot.
    JumpTo("ROOM_R0C3_KeyVault", {-0.3f, -0.04f});
    RunSeconds(1.0f);
    Fly({-1.0f, 0.0f}, 1.5f);
    ASSERT_TRUE(GameGlobals::TestGameEvent(Types::s_iGE_ExitKey)) << "the key was not taken";
    eng::GameObject* key = Ship()->GetComponent<PlayerInventory>()->m_goSpawnedExitKey.Get();
    ASSERT_NE(key, nullptr) << "no key follows the ship";
    EXPECT_FALSE(Logged().Contains("exit key template not set"));
    // Flying back the other way makes the key change direction too. The second of rest that
    // follows lets it settle before the gap is measured.
    Fly({1.0f, 0.0f}, 2.0f);
    RunSeconds(1.0f);
    const eng::Vec3 k = key->transform().Position(), s = Ship()->transform().Position();
    // The gap is measured in the plane only, so a difference in depth between the key and the ship
    // does not count.
    const float fGap = std::hypot(k.x - s.x, k.y - s.y);
    EXPECT_LT(fGap, 0.2f) << "the key keeps up";
    EXPECT_GT(fGap, 0.1f) << "and hangs back";
}

}  // namespace
}  // namespace quellantest
