// The player's numbers as tables: score arithmetic and its cap, game B's extra lives, the
// inventory mask's gun and speed choices, the stick rules, and the camera's shake sizes.
#include <gtest/gtest.h>

#include "Global/GameCamera.h"
#include "Player/PlayerController.h"
#include "Player/PlayerInventory.h"
#include "Player/PlayerState.h"

namespace {

// The score is 64 bits wide because its cap of 9999999999 does not fit in 32 bits, whose largest
// value is 4294967295. Points and multiplier are 32-bit, and so is their product.
struct ScoreCase {
    uint64_t start;
    uint32_t points, multiplier;
    uint64_t expected;
};

// The product is formed first and then added, with the cap applied to the sum: 9999999000 + 5000
// would be 10000004000 and becomes 9999999999. The last row pins the order of widths: 0x80000000 *
// 2 is 2^32, which wraps to 0 before it reaches the 64-bit score.
TEST(PlayerRules, ScoreAddsPointsTimesMultiplierAndSaturates) {
    const ScoreCase cases[] = {
        {0, 100, 1, 100},
        {0, 100, 99, 9900},
        {9999999000ull, 500, 1, 9999999500ull},
        {9999999000ull, 5000, 1, 9999999999ull},  // passing the cap leaves exactly the cap
        {9999999999ull, 1, 1, 9999999999ull},
        {0, 0x80000000u, 2, 0},  // the 32-bit product wraps to 0
    };
    for (const ScoreCase& c : cases)
        EXPECT_EQ(PlayerState::ScoreAfter(c.start, c.points, c.multiplier), c.expected)
            << c.start << " + " << c.points << " x " << c.multiplier;
}

// `towards` is what was already collected for the next life and `gained` the new points. `lives`
// is how many are awarded and `left` what carries over.
struct LifeCase {
    uint32_t towards, gained;
    uint32_t lives, left;
};

// A life is given only while the total is above 125000, and each one takes 125000 away. From
// 250002 the first leaves 125002, which is still above, and the second leaves 2. A total of
// exactly 125000 gives none and is carried over whole.
TEST(PlayerRules, ExtraLifeEveryStrictlyMoreThan125000Points) {
    const LifeCase cases[] = {
        {0, 125000, 0, 125000},  // exactly 125000 waits for more points
        {0, 125001, 1, 1},      {0, 250002, 2, 2}, {125000, 1, 1, 1}, {124999, 1, 0, 125000}, {0, 0, 0, 0},
    };
    for (const LifeCase& c : cases) {
        // ExtraLivesFor writes the remainder back through its first argument, so it works on a
        // copy and the row keeps its start value for the failure messages.
        uint32_t towards = c.towards;
        EXPECT_EQ(PlayerState::ExtraLivesFor(towards, c.gained), c.lives) << c.towards << " + " << c.gained;
        EXPECT_EQ(towards, c.left) << c.towards << " + " << c.gained;
    }
}

// The strongest weapon bit decides, whatever weaker ones are set beside it. With no weapon bit the
// result is gun 0, and the option and speed bits have no say.
TEST(PlayerRules, BestWeaponBitChoosesTheGun) {
    struct Case {
        uint64_t mask;
        int gun;
    };
    const Case cases[] = {
        {0, 0},
        {Types::s_iINV_Shot_Double, 1},
        {Types::s_iINV_Shot_Triple | Types::s_iINV_Shot_Double, 2},
        {Types::s_iINV_Laser_Single | Types::s_iINV_Shot_Double, 3},  // a later double shot keeps the laser
        {Types::s_iINV_Laser_Double | Types::s_iINV_Laser_Single, 4},
        {Types::s_iINV_ALL, 5},
        {Types::s_iINV_Option | Types::s_iINV_Speed2, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerInventory::WeaponIndexFor(c.mask), c.gun) << c.mask;
}

// Speed2 gives level 2 even when Speed1 is missing. Full power needs the triple laser, the option
// and Speed2 together: swapping Speed2 for Speed1 in the fifth row is enough to lose it.
TEST(PlayerRules, SpeedLevelAndFullPowerFromTheMask) {
    struct Case {
        uint64_t mask;
        uint32_t level;
        bool full;
    };
    const Case cases[] = {
        {0, 0, false},
        {Types::s_iINV_Speed1, 1, false},
        {Types::s_iINV_Speed1 | Types::s_iINV_Speed2, 2, false},
        {Types::s_iINV_Laser_Triple | Types::s_iINV_Option | Types::s_iINV_Speed2, 2, true},
        {Types::s_iINV_Laser_Triple | Types::s_iINV_Option | Types::s_iINV_Speed1, 1, false},
        {Types::s_iINV_ALL, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerInventory::SpeedLevelFor(c.mask), c.level) << c.mask;
        EXPECT_EQ(PlayerInventory::IsFullPowerMask(c.mask), c.full) << c.mask;
    }
    // A bare PlayerState, attached to no object, is enough for the speed table. Each level adds
    // 0.15.
    PlayerState ps;
    EXPECT_FLOAT_EQ(ps.SpeedForLevel(0), 0.75f);
    EXPECT_FLOAT_EQ(ps.SpeedForLevel(1), 0.90f);
    EXPECT_FLOAT_EQ(ps.SpeedForLevel(2), 1.05f);
}

// The result is either zero or a full-length direction, never something between. A push of (0.01,
// 0.01) is only about 0.014 long and still comes out with length 1, so how far the stick is pushed
// does not affect speed.
TEST(PlayerRules, AnyPushPastTheDeadZoneIsFullLength) {
    struct Case {
        eng::Vec2 raw;
        float dead;
        float length;
    };
    const Case cases[] = {
        {{0.2f, 0.0f}, Types::s_fDeadZone_Movement, 1.0f},
        {{0.01f, 0.01f}, Types::s_fDeadZone_Movement, 1.0f},
        {{0.0f, -1.0f}, Types::s_fDeadZone_Firing, 1.0f},
        {{0.000005f, 0.0f}, Types::s_fDeadZone_Movement, 0.0f},  // too short to have a direction
        {{0.0f, 0.0f}, Types::s_fDeadZone_Firing, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerController::ApplyDirectionDeadZone(c.raw, c.dead).Length(), c.length, 1e-5f)
            << c.raw.x << ", " << c.raw.y;
    // Length alone would not notice a bent direction, so a diagonal push is checked to keep its
    // two components equal.
    const eng::Vec2 v = PlayerController::ApplyDirectionDeadZone({0.3f, 0.3f}, Types::s_fDeadZone_Movement);
    EXPECT_NEAR(v.x, v.y, 1e-6f);
}

TEST(GameCameraRules, ShakeSizesAndTheDeadZone) {
    struct Case {
        ECamShakeAmount size;
        float amount;
    };
    const Case cases[] = {
        {ECamShakeAmount::_SMALL_ENEMY, 0.15f}, {ECamShakeAmount::_MID_ENEMY, 0.25f},
        {ECamShakeAmount::_LARGE_ENEMY, 0.5f},  {ECamShakeAmount::_PROJECTILE, 0.45f},
        {ECamShakeAmount::_EMPLACEMENT, 0.6f},  {static_cast<ECamShakeAmount>(9), 0.0f},
    };
    // The value 9 names no size in the table and must give no shake at all.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Types::GetCamShakeAmount(c.size), c.amount);

    const eng::Vec3 origin{1, 2, -1};
    const eng::Vec3 push{1, -1, 1};
    EXPECT_EQ(GameCamera::ShakenPosition(origin, 0.15f, push), origin);  // under the dead zone
    // The limit itself still counts as dead: 0.2 leaves the camera exactly at its origin, as 0.15
    // does.
    EXPECT_EQ(GameCamera::ShakenPosition(origin, 0.2f, push), origin);
    const eng::Vec3 shaken = GameCamera::ShakenPosition(origin, 0.45f, push);
    // The push is scaled by the amount and by 0.08, so 0.45 moves the camera 0.036: x goes from 1
    // to 1.036 and y from 2 to 1.964.
    EXPECT_NEAR(shaken.x, 1.0f + 0.45f * 0.08f, 1e-6f);
    EXPECT_NEAR(shaken.y, 2.0f - 0.45f * 0.08f, 1e-6f);
    EXPECT_FLOAT_EQ(shaken.z, -1.0f);  // the depth never shakes

    const eng::Vec3 rest = GameCamera::RestingOriginFor({3.84f, 2.16f, 5.0f});
    EXPECT_FLOAT_EQ(rest.x, 3.84f);
    // The camera rests 0.04 below the given position, 2.16 - 0.04 = 2.12. Its depth is -1 whatever
    // z comes in, here 5.
    EXPECT_FLOAT_EQ(rest.y, 2.12f);
    EXPECT_FLOAT_EQ(rest.z, -1.0f);
}

}  // namespace
