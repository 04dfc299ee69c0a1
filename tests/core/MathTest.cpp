/*
 * Covers the angle helpers and the random helpers, which draw from the GameRandom sequence that
 * Math::seed restarts. Fixed seeds make the statistical checks give the same result on each run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/GameRandom.h"
#include "core/Math.h"

TEST(Math, RotationIsClockwiseFromStraightUp) {
    struct Case {
        qz::Vec2 from;
        qz::Vec2 to;
        float degrees;
    };
    // Left is -90 and not 270. The last row shows that only the difference between the points
    // counts: (10, 10) gives 45.
    const Case cases[] = {{{0, 0}, {0, 1}, 0},
                          {{0, 0}, {1, 0}, 90},
                          {{0, 0}, {0, -1}, 180},
                          {{0, 0}, {-1, 0}, -90},
                          {{10, 10}, {20, 20}, 45}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Math::getRotation(c.from, c.to), c.degrees, 1e-4) << c.degrees;
    }
}

TEST(Math, DegreeTrigonometry) {
    EXPECT_NEAR(Math::sin_d(30), 0.5f, 1e-6);
    EXPECT_NEAR(Math::cos_d(60), 0.5f, 1e-6);
    EXPECT_NEAR(Math::sin_d(90), 1.0f, 1e-6);
    EXPECT_NEAR(Math::cos_d(180), -1.0f, 1e-6);
}

TEST(Math, EmptyRangesReturnTheirLowBoundWithoutDrawing) {
    Math::seed(42);
    // The first draw after the seed is noted, then the seed is set again. If one of the empty
    // ranges below used up a draw, the final next() would return the second number instead.
    int first = GameRandom::next();
    Math::seed(42);
    EXPECT_EQ(Math::random(5, 5), 5);
    EXPECT_EQ(Math::random(5, 2), 5);
    EXPECT_EQ(Math::random(0), 0);
    EXPECT_EQ(Math::random(-4), 0);
    EXPECT_EQ(GameRandom::next(), first);
}

TEST(Math, IntegerRangesExcludeTheirUpperBound) {
    Math::seed(7);
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i) {
        int value = Math::random(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        ++seen[value - 3];
    }
    for (int hits : seen) {
        // 4000 draws over four values average 1000 each; the margin of 150 is over five standard
        // deviations.
        EXPECT_NEAR(hits, 1000, 150);
    }
}

TEST(Math, FloatRangeReachesBothBounds) {
    Math::seed(1);
    bool low = false;
    bool high = false;
    // Stops as soon as both exact bounds have turned up, and gives up after 200000 draws.
    for (int i = 0; i < 200000 && !(low && high); ++i) {
        float value = Math::random(1.0f, 2.0f);
        ASSERT_GE(value, 1.0f);
        ASSERT_LE(value, 2.0f);
        low = low || value == 1.0f;
        high = high || value == 2.0f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(Math, CoinFlipIsFairAndSeedReplays) {
    Math::seed(99);
    int heads = 0;
    bool firstRun[64];
    for (int i = 0; i < 4000; ++i) {
        bool flip = Math::random();
        // A flip adds 0 or 1. The first 64 are kept so that the same seed can be replayed against
        // them.
        heads += flip;
        if (i < 64) {
            firstRun[i] = flip;
        }
    }
    EXPECT_NEAR(heads, 2000, 150);
    Math::seed(99);
    for (bool expected : firstRun) {
        EXPECT_EQ(Math::random(), expected);
    }
}
