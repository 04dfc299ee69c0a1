/*
 * Draws candies, colours and boosters from levels built with a chosen colour set and checks which
 * values come out and how often. The tests on frequencies seed Math first, so their draws repeat
 * from run to run. They also check the counters and the queue of pending drops that
 * generateNewCandy updates as it draws.
 */
#include <gtest/gtest.h>

#include "core/Math.h"
#include "support/TestLevel.h"

namespace {
std::unique_ptr<Level> levelWith(int colorBits, bool moving,
                                 std::vector<std::pair<int, int>> goals = {}) {
    TestLevel given;
    given.colorBits = colorBits;
    // TestLevel takes this setting as JSON text, so the words are passed and not a bool.
    given.generateMoving = moving ? "true" : "false";
    given.targets = std::move(goals);
    return given.build();
}
}  // namespace

TEST(LevelGenerator, ColourSetIsReadAscending) {
    struct Case {
        int bits;
        std::vector<int> colors;
    };
    // Bit n stands for colour n + 1: 40 is 8 + 32, bits 3 and 5, hence colours 4 and 6.
    const Case cases[] = {{0, {}}, {63, {1, 2, 3, 4, 5, 6}}, {40, {4, 6}}, {1, {1}}};
    for (const Case& c : cases) {
        auto level = levelWith(c.bits, false);
        ASSERT_TRUE(level);
        ASSERT_EQ(level->colorCount, static_cast<int>(c.colors.size())) << c.bits;
        for (size_t i = 0; i < c.colors.size(); ++i) {
            EXPECT_EQ(level->colors[i], c.colors[i]) << c.bits;
        }
    }
}

TEST(LevelGenerator, MovingCakeComesOnceInColourCountPlusOne) {
    Math::seed(2024);
    auto level = levelWith(0b111, true);
    ASSERT_TRUE(level);
    int cakes = 0;
    int perColor[7] = {};
    // Three colours and the cake share the draws equally, so each is expected 8000 / 4 = 2000
    // times, give or take 200.
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        CandyAndTargetID id = level->generateNewCandy(false, 0, 0);
        if (id == kCandyMovingCake) {
            ++cakes;
        } else {
            // Also keeps the index into perColor within range, which is why it must stop the test.
            ASSERT_TRUE(id >= 1 && id <= 3) << id;
            ++perColor[id];
        }
    }
    EXPECT_NEAR(cakes, draws / 4, 200);
    for (int color = 1; color <= 3; ++color) {
        EXPECT_NEAR(perColor[color], draws / 4, 200) << color;
    }
    EXPECT_EQ(level->generatedCount, draws);
    EXPECT_EQ(level->generatedById[kCandyMovingCake], cakes);
}

TEST(LevelGenerator, DropsComeOneTimeInThreeWhileAllowed) {
    Math::seed(5);
    auto level = levelWith(0b1111, false, {{79, 3000}});
    ASSERT_TRUE(level);
    // With 3000 drops pending and the allowance raised by 5000, neither can run out in 3000 draws,
    // so only the one-in-three chance decides.
    level->notifyDrop(5000);
    int drops = 0;
    for (int i = 0; i < 3000; ++i) {
        drops += level->generateNewCandy(false, 0, 0) == kCandyDrop1;
    }
    EXPECT_NEAR(drops, 1000, 100);
    EXPECT_EQ(level->pendingDrops.count, 3000 - drops);
    EXPECT_EQ(level->generatedById[kCandyDrop1], drops);

    // With true as the first argument no drop may come, although many are still pending.
    for (int i = 0; i < 500; ++i) {
        EXPECT_NE(level->generateNewCandy(true, 0, 0), kCandyDrop1);
    }
}

TEST(LevelGenerator, AvoidedColoursAreNotProduced) {
    Math::seed(11);
    auto level = levelWith(0b111, false);
    ASSERT_TRUE(level);
    for (int i = 0; i < 300; ++i) {
        // Avoiding two of the three colours leaves one possible result, so each draw is exact.
        EXPECT_EQ(level->generateNewCandy(true, 1, 2), 3);
        EXPECT_EQ(level->generateNewColor(3, 1), 2);
    }
}

TEST(LevelGenerator, FewColoursCannotHangTheGenerators) {
    auto one = levelWith(0b100, false);
    ASSERT_TRUE(one);
    // The only colour is also the one to avoid; it is returned all the same, since drawing until
    // another turned up would never end.
    EXPECT_EQ(one->generateNewCandy(true, 3, 3), 3);
    EXPECT_EQ(one->generateNewColor(3, 0), 3);

    auto none = levelWith(0, false);
    ASSERT_TRUE(none);
    // With nothing to choose from, the result is kCandyNone and generatedCount stays 0.
    EXPECT_EQ(none->generateNewCandy(false, 0, 0), kCandyNone);
    EXPECT_EQ(none->generateNewColor(0, 0), 0);
    EXPECT_EQ(none->getRandomColor(), 0);
    EXPECT_EQ(none->generatedCount, 0);

    auto cakesOnly = levelWith(0, true);
    ASSERT_TRUE(cakesOnly);
    EXPECT_EQ(cakesOnly->generateNewCandy(false, 0, 0), kCandyMovingCake);
}

TEST(LevelGenerator, BoosterGiftsGrantOneToN) {
    Math::seed(3);
    auto level = levelWith(0b11, false);
    ASSERT_TRUE(level);
    bool seenSize[4] = {};
    for (int i = 0; i < 300; ++i) {
        // Follows a larger selection from the previous round, so a count of 1 shows that the old
        // boosters were replaced and not added to.
        level->selectBoosters(1);
        ASSERT_EQ(level->selectedBoosters.count, 1);
        level->selectBoosters(3);
        int granted = level->selectedBoosters.count;
        ASSERT_GE(granted, 1);
        ASSERT_LE(granted, 3);
        seenSize[granted] = true;
        for (int booster : level->selectedBoosters) {
            ASSERT_GE(booster, 0);
            ASSERT_LE(booster, 2);
        }
    }
    EXPECT_TRUE(seenSize[1] && seenSize[2] && seenSize[3]);
}
