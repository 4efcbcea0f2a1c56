// Decibels, roll-off and the spatial blend: the arithmetic every voice's gain is made of.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Audio/AudioGain.h"

namespace eng {
namespace {

TEST(AudioGain, DecibelsToGainTable) {
    struct Case {
        float decibels;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f},      {-6.0206f, 0.5f},   {-20.0f, 0.1f},        {-40.0f, 0.01f},    {-0.5f, 0.94406f},
        {-2.0f, 0.79433f}, {-18.0f, 0.12589f}, {-77.0f, 0.00014125f}, {-79.99f, 0.0001f}, {-80.0f, 0.0f},
        {-100.0f, 0.0f},   {6.0206f, 2.0f},    {20.0f, 10.0f},        {40.0f, 10.0f},  // louder than +20 dB is capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f);
    }
    EXPECT_EQ(DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(DecibelsToGain(-std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(AudioGain, GainToDecibelsIsTheInverseAndFloorsAtSilence) {
    for (float db : {-60.0f, -35.5f, -18.0f, -0.5f, 0.0f, 12.0f})
        EXPECT_NEAR(GainToDecibels(DecibelsToGain(db)), db, 1e-3f);
    EXPECT_EQ(GainToDecibels(0.0f), kSilentDecibels);
    EXPECT_EQ(GainToDecibels(-1.0f), kSilentDecibels);
}

TEST(AudioGain, LinearRolloffTable) {
    // The pooled effect players' range: full up to 0.1 units, silent from 1.5.
    struct Case {
        float distance;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f}, {0.1f, 1.0f}, {0.45f, 0.75f}, {0.8f, 0.5f}, {1.15f, 0.25f}, {1.5f, 0.0f}, {9.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(LinearRolloff(c.distance, 0.1f, 1.5f), c.gain, 1e-5f);
    }
    // A range with max <= min is a hard edge, never a division by zero.
    EXPECT_EQ(LinearRolloff(0.5f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(LinearRolloff(1.5f, 1.0f, 1.0f), 0.0f);
}

TEST(AudioGain, SpatialBlendMixesFlatAndPositionalShares) {
    struct Case {
        float blend;
        float rolloff;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},                        // flat: distance does not matter
        {1.0f, 0.25f, 0.25f},                      // fully positional
        {0.5f, 0.0f, 0.5f},                        // half and half, out of range: the flat half remains
        {0.5f, 0.5f, 0.75f},  {2.0f, 0.5f, 0.5f},  // clamped to 1
        {-1.0f, 0.0f, 1.0f},                       // clamped to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend);
        EXPECT_NEAR(SpatialGain(c.blend, c.rolloff), c.gain, 1e-6f);
    }
}

}  // namespace
}  // namespace eng
