// The enemy guns: ring directions, tracking arcs, spark speeds, fire intervals and ammunition.
#include <cmath>

#include "EnemiesTestWorld.h"
#include "Engine/Core/Log.h"
#include "Game/Guns/AutoFire_FixedDirection.h"
#include "Game/Guns/AutoFire_FixedDirection_MissilePrefab.h"
#include "Game/Guns/BabyEnforcerGun.h"
#include "Game/Guns/CircularShotGun.h"
#include "Game/Guns/TrackingEmplacement.h"
#include "Game/Spawn_Death/TrackHitPoints.h"

namespace enemytest {
namespace {

struct RingCase {
    int32_t n;
    int32_t i;
    float fDegrees;  // clockwise from straight up
};

class RingDirections : public ::testing::TestWithParam<RingCase> {};

// The step between shots is cut to whole degrees before it is multiplied. For 7 shots 360 / 7 =
// 51.4 becomes 51, so shot 6 points to 306 and the gap back to the first shot is 54 degrees. As
// the angle runs clockwise from up, x is the sine and y the cosine.
TEST_P(RingDirections, WholeDegreeStepsClockwiseFromUp) {
    const RingCase& c = GetParam();
    const eng::Vec2 v = CircularShotGun::RingDirection(c.i, c.n);
    EXPECT_NEAR(v.x, std::sin(c.fDegrees * eng::kDeg2Rad), 1e-5f);
    EXPECT_NEAR(v.y, std::cos(c.fDegrees * eng::kDeg2Rad), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Rings, RingDirections,
                         ::testing::Values(RingCase{8, 0, 0}, RingCase{8, 1, 45}, RingCase{8, 2, 90},
                                           RingCase{8, 7, 315}, RingCase{7, 1, 51}, RingCase{7, 6, 306},
                                           RingCase{1, 0, 0}));

struct AimCase {
    const char* name;
    float fAngle;
    bool bInverted;
    float fExpected;  // with a last aim of 123 and the default arc of 80
};

class EmplacementAim : public ::testing::TestWithParam<AimCase> {};

// The arc of 80 reaches to both sides of straight up, so a standing gun covers 10 to 170 degrees
// and a hanging one -10 to -170. An angle on the gun's own side of the horizon is clamped: 5
// becomes 10 and 175 becomes 170. An angle beyond the horizon, such as -5 for a standing gun,
// leaves the last aim of 123 as it was.
TEST_P(EmplacementAim, ClampsIntoTheArcOrKeepsTheLastAim) {
    const AimCase& c = GetParam();
    EXPECT_FLOAT_EQ(TrackingEmplacement::AimFor(c.fAngle, 123.0f, c.bInverted, 80.0f), c.fExpected);
}

INSTANTIATE_TEST_SUITE_P(Angles, EmplacementAim,
                         ::testing::Values(AimCase{"below_standing", -5, false, 123}, AimCase{"level", 0, false, 10},
                                           AimCase{"slightly_above", 5, false, 10}, AimCase{"overhead", 90, false, 90},
                                           AimCase{"far_left", 175, false, 170}, AimCase{"above_hanging", 5, true, 123},
                                           AimCase{"below_hanging", -90, true, -90},
                                           AimCase{"low_left_hanging", -175, true, -170}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SparkCase {
    float fDistance;
    float fExpected;  // minimum 0.25, maximum 1.0
};

class SparkSpeeds : public ::testing::TestWithParam<SparkCase> {};

// Between the limits the speed grows in proportion to the distance: 1.3 gives 0.5 and 1.95 gives
// 0.75. At 0.65 it meets the minimum of 0.25, which also holds for anything closer, and at 5.0 it
// is held at the maximum.
TEST_P(SparkSpeeds, FasterForADistantPlayer) {
    EXPECT_NEAR(BabyEnforcerGun::SparkSpeedFor(GetParam().fDistance, 0.25f, 1.0f), GetParam().fExpected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, SparkSpeeds,
                         ::testing::Values(SparkCase{0.1f, 0.25f}, SparkCase{0.65f, 0.25f}, SparkCase{1.3f, 0.5f},
                                           SparkCase{1.95f, 0.75f}, SparkCase{5.0f, 1.0f}));

// The argument is the missile's offset from the gun. The angle counts anticlockwise from up, so an
// offset to the right comes out as -90.
TEST(MissileLauncherAngle, AMissileFromStraightAboveStandsUpright) {
    EXPECT_NEAR(AutoFire_FixedDirection_MissilePrefab::LaunchAngleDegrees({0, 0.1f, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(AutoFire_FixedDirection_MissilePrefab::LaunchAngleDegrees({0.1f, 0, 0}), -90.0f, 1e-4f)  // nose east
        << "a missile launched from the right of the gun turns a quarter clockwise";
}

class EnemyGuns : public EnemiesWorld {};

// At 1.05 s the first pulse is out, and at 2.05 s those of 1.0, 1.25, 1.5, 1.75 and 2.0 s make
// five. The checks sit 0.05 s after a pulse is due, so a frame of rounding does not change the
// count.
TEST_F(EnemyGuns, FixedGunFiresOnePulsePerPauseAfterItsFirstDelay) {
    auto* gun = Spawned<AutoFire_FixedDirection>("Enemy_FixedGun", {1.0f, 0.0f, 0.0f});
    ASSERT_NE(gun, nullptr);
    gun->m_fFiringPauseSeconds = 0.25f;
    gun->m_fBulletSpeed = 0.5f;  // slow enough to stay in the room
    Frame();
    gun->OnRoomEnter();
    EXPECT_FLOAT_EQ(gun->m_vFireDirection.x, -1.0f);
    Seconds(0.9f);
    EXPECT_EQ(gun->BulletsInFlight(), 0) << "silent for its first second";
    Seconds(0.15f);
    EXPECT_EQ(gun->BulletsInFlight(), 1);
    Seconds(1.0f);
    EXPECT_EQ(gun->BulletsInFlight(), 5) << "one more every 0.25 s";

    // Death clears the bullets in flight at once, and the second that follows, long enough for
    // four pulses, must stay empty.
    gun->OnPlayerHasDied();
    EXPECT_EQ(gun->BulletsInFlight(), 0);
    Seconds(1.0f);
    EXPECT_EQ(gun->BulletsInFlight(), 0);
}

// Fifteen missiles have fourteen pauses between them, and 14 * 0.5 s = 7 s from first to last.
TEST_F(EnemyGuns, MissileLauncherFiresItsAmmunitionOverSevenSeconds) {
    auto* gun = Spawned<AutoFire_FixedDirection_MissilePrefab>("Enemy_MissileLauncher");
    ASSERT_NE(gun, nullptr);
    gun->m_fFiringPauseSeconds = 0.5f;
    gun->m_iAmmunition = 15;
    Frame();
    gun->OnRoomEnter();
    float fFirst = -1.0f, fLast = -1.0f;
    uint32_t iLeft = gun->m_iAmmunition;
    for (int i = 0; i < 60 * 12; ++i) {
        Frame();
        // A launch is noticed by the drop in ammunition after a frame, so each time is right to
        // within a frame, hence the tolerance of two. The 12 s of the loop leave room for the
        // first delay.
        if (gun->m_iAmmunition != iLeft) {
            iLeft = gun->m_iAmmunition;
            if (fFirst < 0.0f) fFirst = TimerManager::fGameTime();
            fLast = TimerManager::fGameTime();
        }
    }
    EXPECT_EQ(gun->m_iAmmunition, 0u);
    EXPECT_NEAR(fLast - fFirst, 7.0f, 2.0f * kFrame);
}

// With 8 bullets a burst, two bursts fill the ring of 16. The third adds none to the count,
// because it has to take bullets that are already flying.
TEST_F(EnemyGuns, RadialGunBurstsOnEachPlayerHitAndOverrunsItsRing) {
    auto* gun = Spawned<CircularShotGun>("Enemy_CircularGun");
    ASSERT_NE(gun, nullptr);
    gun->m_fBulletSpeed = 0.2f;
    gun->m_iBulletPoolSize = 16;  // a ring of two bursts
    Frame();
    gun->OnRoomEnter();
    gun->Fire();
    Frame();
    EXPECT_EQ(gun->BulletsInFlight(), 8);
    gun->Fire();
    gun->Fire();  // the third burst relaunches bullets still in flight
    Frame();
    EXPECT_EQ(gun->BulletsInFlight(), 16);

    gun->OnPlayerHasDied();
    // Counted after the death, so the check is about Fire alone and says nothing of what happens
    // to bullets already in the air.
    const int iBefore = gun->BulletsInFlight();
    gun->Fire();
    EXPECT_EQ(gun->BulletsInFlight(), iBefore) << "disarmed while the player is dead";
}

// The ring must hold hit points times bullets per shot, so raising either one in the template
// calls for a larger pool.
TEST_F(EnemyGuns, RadialGunRingHoldsABurstForEveryHitOfItsLife) {
    // Every player hit answers with a burst, so a gun shot to pieces at once has one burst per
    // hit point in the air; only a burst beyond that may overrun.
    eng::GameObject* go = Instance("Enemy_CircularGun");
    ASSERT_NE(go, nullptr);
    auto* gun = go->GetComponent<CircularShotGun>();
    const auto* hp = go->GetComponent<TrackHitPoints>();
    ASSERT_TRUE(gun && hp);
    gun->m_fBulletSpeed = 0.0f;  // nothing leaves the room
    Frame();
    gun->OnRoomEnter();
    eng::LogCapture log;
    for (uint32_t i = 0; i < hp->m_iDefaultHitPoints; ++i) gun->Fire();
    EXPECT_EQ(log.Count("Bullet Pool overrun!"), 0);
    EXPECT_EQ(gun->BulletsInFlight(), static_cast<int>(hp->m_iDefaultHitPoints) * gun->m_iBulletsPerShot);
    gun->Fire();
    // The log was still empty of overruns before this burst, so the total is that of one burst:
    // one message for each bullet relaunched.
    EXPECT_EQ(log.Count("Bullet Pool overrun!"), gun->m_iBulletsPerShot);
}

TEST_F(EnemyGuns, GameBSparkGunFallsSilentWhenThePlayerDies) {
    player->transform().SetPosition(eng::Vec3{1.0f, 0.0f, 0.0f});
    auto* gun = Spawned<BabyEnforcerGun>("Enemy_BabyEnforcer");
    ASSERT_NE(gun, nullptr);
    gun->m_fFiringPauseSeconds = 0.2f;
    // Waits past the latest possible first spark, so at least one has been fired whatever delay
    // was drawn.
    Seconds(4.0f);  // first spark within 0.5..3.5 s
    EXPECT_TRUE(gun->m_bCanFire);
    EXPECT_GE(CountNamed("EnemyBullet_Spark"), 1);
    EXPECT_LE(gun->m_aBulletPool.size(), static_cast<size_t>(gun->m_iBulletPoolSize)) << "sparks stay in the ring";

    gun->OnPlayerHasDied();
    EXPECT_FALSE(gun->m_bCanFire);
    // The sparks are counted one frame after the death, which gives their removal time to take
    // effect.
    Frame();
    EXPECT_EQ(CountNamed("EnemyBullet_Spark"), 0);
    // Two seconds would be ten pauses of 0.2 s, so a gun that had merely skipped a shot would show
    // up here.
    Seconds(2.0f);
    EXPECT_EQ(CountNamed("EnemyBullet_Spark"), 0);
}

TEST_F(EnemyGuns, EmplacementAimsItsBarrelAndShutsDownWithoutItsGunBody) {
    eng::GameObject* go = Instance("Enemy_TrackingEmplacement");
    ASSERT_NE(go, nullptr);
    auto* gun = go->GetComponent<TrackingEmplacement>();
    ASSERT_NE(gun, nullptr);
    // Switched off before room entry, so that the aim checked below comes from the player's
    // position and not from a random start.
    gun->m_bRandomiseInit = false;
    // Straight above the gun is 90 degrees, well inside the arc, so the aim is not clamped and the
    // fire direction is (0, 1).
    player->transform().SetPosition(eng::Vec3{0.0f, 0.8f, 0.0f});
    Frame();
    gun->OnRoomEnter();
    Frame();
    EXPECT_NEAR(gun->m_vFireDirection.x, 0.0f, 1e-3f);
    EXPECT_NEAR(gun->m_vFireDirection.y, 1.0f, 1e-3f);
    eng::GameObject* barrel = gun->m_goGunTurret.Get();
    ASSERT_NE(barrel, nullptr);
    const eng::Ref<eng::GameObject> barrelHandle(barrel);
    // The gun stands at y = 0 and points up, so the barrel's height is the pivot's vertical offset
    // plus the full barrel distance.
    EXPECT_NEAR(barrel->transform().Position().y, gun->m_fTurrentVertOffset + gun->m_fTurrentDistance, 1e-3f);

    // The emplacement has to notice by itself that its body is gone: it disables itself, stops
    // firing and takes the barrel with it. The barrel is watched through the Ref taken earlier, as
    // its raw pointer is no longer valid afterwards.
    world.Destroy(gun->m_goGun.Get());
    Frame(2);
    EXPECT_FALSE(gun->Enabled());
    EXPECT_FALSE(gun->m_bCanFire);
    EXPECT_FALSE(barrelHandle) << "the barrel goes with the gun body";
}

}  // namespace
}  // namespace enemytest
