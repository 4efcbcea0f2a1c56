// Easing curves, clamps, curve points, room bounds, shared constants and the setup-check hook.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Core/Log.h"
#include "Global/Core/Easing.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/MathHelper.h"
#include "Global/Core/MathUtil.h"
#include "Global/Core/Types.h"

namespace {

using T = EEasingType;
using E = EEasingEnds;

// One point on a curve. For example, Cubic _InOut at 0.75 mirrors its first half: 1 - 4 * 0.25^3 =
// 0.9375. Quintic does the same with 1 - 16 * 0.25^5 = 0.984375.
struct EaseCase {
    T type;
    E ends;
    double t;
    float expected;
};

// Both ends and the midpoint of every curve, plus a few points that tell the shapes apart.
const EaseCase kEaseCases[] = {
    {T::Step, E::_In, 0.25, 0.0f},
    {T::Step, E::_In, 0.5, 1.0f},
    {T::Step, E::_Out, 0.49, 0.0f},
    {T::Step, E::_InOut, 1.0, 1.0f},
    {T::Linear, E::_In, 0.3, 0.3f},
    {T::Linear, E::_InOut, 0.7, 0.7f},
    {T::Sine, E::_In, 0.0, 0.0f},
    {T::Sine, E::_In, 1.0, 1.0f},
    {T::Sine, E::_In, 0.5, 0.29289323f},
    {T::Sine, E::_Out, 0.0, 0.0f},
    {T::Sine, E::_Out, 1.0, 1.0f},
    {T::Sine, E::_Out, 0.5, 0.70710677f},
    {T::Sine, E::_InOut, 0.0, 0.0f},
    {T::Sine, E::_InOut, 0.5, 0.5f},
    {T::Sine, E::_InOut, 1.0, 1.0f},
    {T::Quadratic, E::_In, 0.5, 0.25f},
    {T::Quadratic, E::_Out, 0.5, 0.75f},
    {T::Quadratic, E::_InOut, 0.5, 0.5f},
    {T::Quadratic, E::_InOut, 0.25, 0.125f},
    {T::Quadratic, E::_InOut, 0.75, 0.875f},
    {T::Cubic, E::_In, 0.5, 0.125f},
    {T::Cubic, E::_Out, 0.5, 0.875f},
    {T::Cubic, E::_Out, 1.0, 1.0f},
    {T::Cubic, E::_InOut, 0.75, 0.9375f},
    {T::Quartic, E::_In, 0.5, 0.0625f},
    {T::Quartic, E::_Out, 0.5, 0.9375f},
    {T::Quartic, E::_InOut, 0.5, 0.5f},
    {T::Quintic, E::_In, 0.5, 0.03125f},
    {T::Quintic, E::_Out, 0.5, 0.96875f},
    {T::Quintic, E::_InOut, 0.0, 0.0f},
    {T::Quintic, E::_InOut, 1.0, 1.0f},
    {T::Quintic, E::_InOut, 0.75, 0.984375f},
};

TEST(Easing, CurvesMatchTheirTableOfPoints) {
    for (const EaseCase& c : kEaseCases) {
        const float got = Easing::Ease(c.t, c.type, c.ends);
        EXPECT_NEAR(got, c.expected, 1e-6f)
            << "type " << static_cast<int>(c.type) << " ends " << static_cast<int>(c.ends) << " t " << c.t;
    }
}

// The loops walk the enumerations by number, so a curve numbered above 6 is not covered until the
// bound is raised.
TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (int type = 0; type <= 6; ++type)
        for (int ends = 0; ends <= 2; ++ends) {
            EXPECT_NEAR(Easing::Ease(0.0, T(type), E(ends)), 0.0f, 1e-6f) << type << "/" << ends;
            EXPECT_NEAR(Easing::Ease(1.0, T(type), E(ends)), 1.0f, 1e-6f) << type << "/" << ends;
        }
}

TEST(Easing, StepIsNotClampedAndBadTypesAreReportedNotFatal) {
    // A time past the end is not pulled back to 1: 2.0 squared gives 4.
    EXPECT_FLOAT_EQ(Easing::EaseIn(2.0, T::Quadratic), 4.0f);
    eng::LogCapture log;
    // An unknown type falls back to returning the time unchanged, and the log line carries the
    // number of the type.
    EXPECT_FLOAT_EQ(Easing::EaseIn(0.3, static_cast<T>(42)), 0.3f);
    EXPECT_TRUE(log.Contains("unknown easing type 42"));
}

TEST(MathUtil, IntegerClamps) {
    // A negative value meets unsigned limits here. Converted to unsigned first, -5 would become a
    // huge number and clamp to 99 instead of 0.
    EXPECT_EQ(MathUtil::Clamp(-5, 0u, 99u), 0u);
    EXPECT_EQ(MathUtil::Clamp(150, 0u, 99u), 99u);
    EXPECT_EQ(MathUtil::Clamp(42, 0u, 99u), 42u);
    // A negative value goes to the lower limit, which need not be 0.
    EXPECT_EQ(MathUtil::Clamp(-1, 5u, 10u), 5u);
    // Too large for a 32-bit int: read as signed it would turn negative and come out as 0.
    EXPECT_EQ(MathUtil::Clamp(4000000000u, 0u, 99u), 99u);
    // Neither the value nor the upper limit fits in 32 bits, so this fails if the arguments are
    // narrowed on the way.
    EXPECT_EQ(MathUtil::Clamp(uint64_t{20000000000}, uint64_t{0}, uint64_t{9999999999}), 9999999999u);
    EXPECT_EQ(MathUtil::Clamp01(-3), 0u);
    EXPECT_EQ(MathUtil::Clamp01(0), 0u);
    EXPECT_EQ(MathUtil::Clamp01(7), 1u);
    EXPECT_EQ(MathUtil::Clamp01(7u), 1u);
    EXPECT_EQ(MathUtil::Clamp01(0u), 0u);
}

TEST(MathUtil, CurvePoints) {
    const eng::Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0}, p3{3, 3, 1};
    // Past 1 the parameter is held at the end of the curve, so 1.5 gives p2 itself.
    const eng::Vec3 beyond = MathUtil::GetCurvePoint(p0, p1, p2, 1.5f);
    EXPECT_FLOAT_EQ(beyond.x, p2.x);
    EXPECT_FLOAT_EQ(beyond.y, p2.y);
    // Halfway, the three points weigh 1, 2 and 1 quarters: x is (0 + 2 + 2) / 4 = 1 and y is (0 +
    // 4 + 0) / 4 = 1.
    const eng::Vec3 mid = MathUtil::GetCurvePoint(p0, p1, p2, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
    const eng::Vec3 start = MathUtil::GetBezierCurvePoint(p0, p1, p2, p3, 0.0f);
    const eng::Vec3 end = MathUtil::GetBezierCurvePoint(p0, p1, p2, p3, 1.0f);
    const eng::Vec3 half = MathUtil::GetBezierCurvePoint(p0, p1, p2, p3, 0.5f);
    EXPECT_FLOAT_EQ(start.x, 0.0f);
    EXPECT_FLOAT_EQ(end.x, 3.0f);
    EXPECT_FLOAT_EQ(end.z, 1.0f);
    EXPECT_FLOAT_EQ(half.x, 1.5f);    // (0 + 3 + 6 + 3) / 8
    EXPECT_FLOAT_EQ(half.y, 1.125f);  // (0 + 6 + 0 + 3) / 8
}

// A factor outside 0 to 1 carries on along the line: 2 + 2 * 1.5 = 5, and 2 + 2 * -1 = 0.
TEST(MathHelper, LerpIsUnclampedAndWorkedInDouble) {
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2.0, 4.0, 0.5), 3.0f);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2.0, 4.0, 1.5), 5.0f);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2.0, 4.0, -1.0), 0.0f);
    EXPECT_EQ(MathHelper::Pi, 3.1415927f);
    EXPECT_EQ(MathHelper::HalfPi, 1.5707964f);
}

// The fudge moves each wall inward by that amount. In the normal, x is -1 past the right wall and
// 1 past the left, while y is 1 past the top and -1 past the bottom; 0 means no wall was passed on
// that axis.
struct BoundsCase {
    const char* what;
    eng::Vec2 position;
    float fudge;
    eng::Vec2 normal;
};

TEST(MathUtil, RoomWallNormals) {
    const eng::Vec2 o{3.84f, -2.16f};  // a room one across and one down
    const float f = 0.1f;
    // The room reaches 1.76 to each side of its origin and 0.8 up and down. With a fudge of 0.1
    // the limits are x 2.18 to 5.5 and y -2.86 to -1.46.
    const float right = o.x + 1.76f - f, left = o.x - 1.76f + f;
    const float top = o.y + 0.8f - f, bottom = o.y - 0.8f + f;
    // A position exactly on a limit still counts as inside, and nextafter gives the smallest float
    // step beyond it. In the last case a fudge of 5 swaps the limits: right becomes 0.6 and left
    // 7.08, so the centre at 3.84 is past both, and the left wall decides.
    const BoundsCase cases[] = {
        {"centre", o, f, {0, 0}},
        {"exactly at the right limit", {right, o.y}, f, {0, 0}},
        {"past the right wall", {std::nextafter(right, 10.0f), o.y}, f, {-1, 0}},
        {"past the left wall", {left - 0.01f, o.y}, f, {1, 0}},
        {"past the top wall", {o.x, top + 0.01f}, f, {0, 1}},
        {"past the bottom wall", {o.x, bottom - 0.01f}, f, {0, -1}},
        {"top-right corner", {right + 0.5f, top + 0.5f}, f, {-1, 1}},
        {"bottom-left corner", {left - 0.5f, bottom - 0.5f}, f, {1, -1}},
        {"wider than the room: left and bottom win", o, 5.0f, {1, -1}},
    };
    for (const BoundsCase& c : cases) {
        const eng::Vec2 n = MathUtil::GetReflectionVectorFromBoundsCheck(c.position, c.fudge, o);
        EXPECT_EQ(n.x, c.normal.x) << c.what;
        EXPECT_EQ(n.y, c.normal.y) << c.what;
    }
}

// Ties the two functions together: what the clamp returns must not count as a wall hit. Both have
// to work out their limits alike, because a clamped position lies right on the limit and a
// rounding difference could put it outside.
TEST(MathUtil, ClampedPositionReadsAsInside) {
    const eng::Vec2 o{-3.84f, 2.16f};
    const float f = 0.07f;
    // The last point is outside in x only: 0.3 is beyond the right limit of -3.84 + 1.76 - 0.07 =
    // -2.15, while its y is the room's own.
    const eng::Vec2 outside[] = {{-10, 10}, {10, -10}, {-3.84f, 99}, {0.3f, 2.16f}};
    for (const eng::Vec2 p : outside) {
        const eng::Vec3 c = MathUtil::GetBoundsCheckedVector(p, f, o);
        EXPECT_EQ(c.z, 0.0f);
        // The tolerance allows for rounding in the limits as written here; the normals below are
        // compared exactly.
        EXPECT_GE(c.x, o.x - 1.76f + f - 1e-6f);
        EXPECT_LE(c.x, o.x + 1.76f - f + 1e-6f);
        const eng::Vec2 n = MathUtil::GetReflectionVectorFromBoundsCheck({c.x, c.y}, f, o);
        EXPECT_EQ(n.x, 0.0f) << p.x << "," << p.y;
        EXPECT_EQ(n.y, 0.0f) << p.x << "," << p.y;
    }
}

TEST(MathUtil, ArenaBoundsUseTheArenaOriginAndSize) {
    // Game B's arena sits at (0, -0.08) until its game mode says otherwise.
    EXPECT_EQ(MathUtil::GetReflectionVectorFromBrakkusBoundsCheck({1.85f, -0.08f}, 0.0f).x, 0.0f);
    // Together with the line above this puts the right wall between 1.85 and 1.95, wider than the
    // 1.76 of an ordinary room. It needs the default origin, so no earlier test may leave a source
    // installed.
    EXPECT_EQ(MathUtil::GetReflectionVectorFromBrakkusBoundsCheck({1.95f, -0.08f}, 0.0f).x, -1.0f);
    EXPECT_EQ(MathUtil::GetReflectionVectorFromBrakkusBoundsCheck({0.0f, -1.1f}, 0.0f).y, -1.0f);
    EXPECT_EQ(MathUtil::GetReflectionVectorFromBrakkusBoundsCheck({0.0f, -1.05f}, 0.0f).y, 0.0f);

    MathUtil::SetBrakkusRoomOriginSource([] { return eng::Vec2{10.0f, 0.0f}; });
    EXPECT_EQ(MathUtil::GetReflectionVectorFromBrakkusBoundsCheck({10.0f, 0.0f}, 0.0f).x, 0.0f);
    // The position that was the middle of the arena is now far beyond its left wall, which shows
    // that the source is in use.
    EXPECT_EQ(MathUtil::GetReflectionVectorFromBrakkusBoundsCheck({0.0f, 0.0f}, 0.0f).x, 1.0f);
    // The source is process-wide and would otherwise move the arena for later tests.
    MathUtil::SetBrakkusRoomOriginSource(nullptr);
}

// Values are cast in from both sides of the range, since a lookup that checks only the upper end
// would let -1 through.
TEST(Types, LookupsOutsideTheirEnumerationsGiveZero) {
    EXPECT_FLOAT_EQ(Types::GetCamShakeAmount(ECamShakeAmount::_PROJECTILE), 0.45f);
    EXPECT_FLOAT_EQ(Types::GetCamShakeAmount(ECamShakeAmount::_EMPLACEMENT), 0.6f);
    EXPECT_EQ(Types::GetCamShakeAmount(static_cast<ECamShakeAmount>(5)), 0.0f);
    EXPECT_EQ(Types::GetCamShakeAmount(static_cast<ECamShakeAmount>(-1)), 0.0f);
    EXPECT_FLOAT_EQ(Types::GetPixelShatterLifetime(EPixelShatterLife::_LONG), 5.0f);
    EXPECT_EQ(Types::GetPixelShatterLifetime(static_cast<EPixelShatterLife>(3)), 0.0f);
}

// Equality catches a missing bit as well as an extra one, so a new inventory bit has to be added
// both to the constant and to this list.
TEST(Types, InventoryAllIsEveryInventoryBit) {
    EXPECT_EQ(Types::s_iINV_ALL, Types::s_iINV_Shot_Double | Types::s_iINV_Shot_Triple | Types::s_iINV_Laser_Single |
                                     Types::s_iINV_Laser_Double | Types::s_iINV_Laser_Triple | Types::s_iINV_Option |
                                     Types::s_iINV_Speed1 | Types::s_iINV_Speed2);
}

// The text of an event need not match the name of its constant, as with the wave number event.
// Changing the spelling of either text listed here fails the test.
TEST(Types, EventNamesKeepTheirExactSpelling) {
    EXPECT_EQ(Types::s_sGF_BeginExitGame, "_BEING_EXIT_GAME");
    EXPECT_EQ(Types::s_sHUD_WaveNumberUpdated, "_ENERGY_UPDATED");
    EXPECT_EQ(Types::s_sPLAYER_RespawnEnd, "_PLAER_RESPAWN_END");
    EXPECT_EQ(Types::s_sHS_English.size(), 27u);
    EXPECT_FLOAT_EQ(Types::s_fFixedDeltaTimeUpdate, 0.016666668f);
}

TEST(GAssert, FailedCheckIsLoggedWithMessageMethodLineAndRepositoryPath) {
    // The switch is process-wide, so its value is kept here and put back at the end.
    const bool wasReporting = GAssert::IsReportingFailures();
    GAssert::SetReportFailures(true);
    eng::LogCapture log;
    GAssert::Assert(true, "never shown", 1, "Ok", "Ok.cpp");
    EXPECT_TRUE(log.Lines().empty());

    GAssert::Assert(false, "Unable to setup Achievement Icon Info!", 57, "SpawnAchievement",
                    "/home/dev/quellan/Assets/Scripts/Global/Util/UI/UI_AchievementIconSpawner.cpp");
    // Stops the test before Lines()[0] is read from an empty list.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].second;
    EXPECT_EQ(log.Lines()[0].first, eng::LogLevel::Warning);
    EXPECT_NE(line.find("Unable to setup Achievement Icon Info!"), std::string::npos) << line;
    EXPECT_NE(line.find("SpawnAchievement"), std::string::npos) << line;
    EXPECT_NE(line.find("57"), std::string::npos) << line;
    // The leading space matters: it shows that the folders before Assets were cut off, since
    // otherwise a slash would stand there.
    EXPECT_NE(line.find(" Assets/Scripts/Global/Util/UI/UI_AchievementIconSpawner.cpp"), std::string::npos) << line;

    log.Clear();
    // With the place left out, the defaults supply that of the call, so the line names this source
    // file; renaming the file means changing the text below.
    GAssert::Assert(false, "filled in by the compiler");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].second.find("MathAndEasingTests.cpp"), std::string::npos);

    GAssert::SetReportFailures(false);  // the shipped behaviour: silent
    log.Clear();
    GAssert::Assert(false, "silent", 1, "M", "F");
    EXPECT_TRUE(log.Lines().empty());
    GAssert::SetReportFailures(wasReporting);
}

// Reads the switch as it stands, so it holds only while tests that change it restore it.
TEST(GAssert, DevelopmentBuildsReportByDefault) {
#ifdef QUELLAN_DEVELOPMENT
    EXPECT_TRUE(GAssert::IsReportingFailures());
#else
    EXPECT_FALSE(GAssert::IsReportingFailures());
#endif
}

}  // namespace
