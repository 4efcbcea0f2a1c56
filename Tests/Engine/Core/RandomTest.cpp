// Random numbers: closed float ranges, half-open integer ranges, points in the unit circle and
// sphere, and identical streams from identical seeds.
#include <climits>
#include <set>

#include <gtest/gtest.h>

#include "Engine/Core/Random.h"

namespace eng {
namespace {

// With 20000 draws, an even spread puts about 200 in the lowest hundredth of a range and about
// 5000 in each quadrant, so the bounds below have a wide margin. The seeds are fixed, so each run
// sees the same draws.
constexpr int kDraws = 20000;

struct FloatRangeCase {
    float min, max;
};

class FloatRangeTest : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(FloatRangeTest, StaysInsideTheClosedRangeAndFillsIt) {
    const auto [lo, hi] = GetParam();
    Random r(42);
    float seenMin = hi, seenMax = lo;
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        float v = r.Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        seenMin = std::min(seenMin, v);
        seenMax = std::max(seenMax, v);
        sum += v;
    }
    const float span = hi - lo;
    EXPECT_LT(seenMin - lo, span * 0.01f);
    EXPECT_LT(hi - seenMax, span * 0.01f);
    // The mean of even draws strays by about span / sqrt(12 * 20000), or 0.2% of the span, so 2%
    // is generous. For the range 2 to 5 it accepts 3.44 to 3.56.
    EXPECT_NEAR(sum / kDraws, (lo + hi) / 2.0, span * 0.02);
}

// The last range is only 0.00001 wide, a few hundred float steps near 0.3, so a rounding slip in
// the scaling could land past an end.
INSTANTIATE_TEST_SUITE_P(Ranges, FloatRangeTest,
                         ::testing::Values(FloatRangeCase{0, 1}, FloatRangeCase{-1, 0.1f}, FloatRangeCase{2, 5},
                                           FloatRangeCase{-1000, 1000}, FloatRangeCase{0.3f, 0.30001f}));

TEST(RandomTest, EmptyFloatRangeReturnsItsOnlyValue) {
    Random r(1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(3.5f, 3.5f), 3.5f);
}

TEST(RandomTest, ReversedFloatRangeStaysBetweenItsEnds) {
    Random r(2);
    for (int i = 0; i < kDraws; ++i) {
        float v = r.Range(5.0f, 2.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
    }
}

TEST(RandomTest, ValueCoversZeroToOne) {
    Random r(3);
    for (int i = 0; i < kDraws; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

struct IntRangeCase {
    int min, max;
    std::set<int> expected;  // every value that must (and may) appear
};

class IntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRangeTest, ExcludesTheUpperBound) {
    const IntRangeCase& tc = GetParam();
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) seen.insert(r.Range(tc.min, tc.max));
    // Set equality works both ways: a value that never came up fails as surely as one outside the
    // range.
    EXPECT_EQ(seen, tc.expected);
}

// {5, 5} and {5, 2} hold no value below their upper bound, yet a draw must still return something:
// min, here 5.
INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         ::testing::Values(IntRangeCase{0, 3, {0, 1, 2}}, IntRangeCase{-3, -1, {-3, -2}},
                                           IntRangeCase{5, 6, {5}}, IntRangeCase{5, 5, {5}}, IntRangeCase{5, 2, {5}},
                                           IntRangeCase{-2, 2, {-2, -1, 0, 1}}));

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
    Random r(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // INT_MAX - INT_MIN is 4294967295, more than an int can hold, so the width has to be
        // computed in a wider or unsigned type.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, InsideUnitCircleAndSphere) {
    Random r(5);
    int quadrants[4] = {};
    for (int i = 0; i < kDraws; ++i) {
        Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.LengthSquared(), 1.0f);
        // A non-negative x adds 1 and a non-negative y adds 2, so (-0.5, 0.5) is counted in slot
        // 2.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
        Vec3 q = r.InsideUnitSphere();
        ASSERT_LE(q.LengthSquared(), 1.0f);
    }
    for (int n : quadrants) EXPECT_NEAR(n, kDraws / 4, kDraws / 20);
}

TEST(RandomTest, SameSeedSameStreamDifferentSeedDifferentStream) {
    Random a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        // |= does not short-circuit, so c is advanced on every pass and stays in step with a and
        // b.
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);

    // Re-seeding restarts the stream, whatever was drawn before.
    Random d(99);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i) first.push_back(d.Range(0.0f, 10.0f));
    d.SetSeed(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d.Range(0.0f, 10.0f), first[i]);
}

TEST(RandomTest, SeedZeroStillProducesNumbers) {
    Random r(0);
    std::set<uint64_t> seen;
    for (int i = 0; i < 50; ++i) seen.insert(r.NextU64());
    // No value may repeat in 50 draws, which a generator stuck in one state would fail.
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
}  // namespace eng
