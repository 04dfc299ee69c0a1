/*
 * Plays through the rules of a level without a board: which candies a goal takes, how score, moves
 * and seconds are counted, when drops may come and what a reset restores. Events are fed straight
 * to Level, as a game would report them, and the tests read its fields or the values passed to its
 * listeners. LevelTarget is tested alone first, because the goals of a level rest on it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "support/TestLevel.h"

TEST(LevelTarget, AcceptanceByGoal) {
    struct Case {
        int goal;
        std::vector<int> accepted;
        std::vector<int> refused;
    };
    // A plain colour goal takes its colour in each variant: 2 accepts 12, 22 and so on to 62, but
    // not 72. Others span a range, such as 73 to 77 or 11 to 26, and 90 takes nothing, not even
    // its own id. The refused ids lie mostly just outside the accepted ones.
    const Case cases[] = {
        {2, {2, 12, 22, 32, 42, 52, 62}, {1, 3, 72, 0}},
        {71, {71}, {72, 1}},
        {72, {72}, {71, 73}},
        {73, {73, 74, 75, 76, 77}, {72, 78}},
        {78, {78}, {81}},
        {79, {79}, {80}},
        {80, {80}, {79}},
        {82, {11, 16, 21, 26}, {10, 27, 31}},
        {83, {31, 36}, {30, 37, 71}},
        {84, {51, 56}, {50, 57}},
        {85, {85, 86}, {87}},
        {87, {87}, {86, 88}},
        {88, {88, 89}, {87, 90}},
        {90, {}, {90, 1}},
    };
    for (const Case& c : cases) {
        LevelTarget target;
        target.id = static_cast<CandyAndTargetID>(c.goal);
        for (int id : c.accepted) {
            EXPECT_TRUE(target.isAcceptable(id)) << c.goal << " should take " << id;
        }
        for (int id : c.refused) {
            EXPECT_FALSE(target.isAcceptable(id)) << c.goal << " should refuse " << id;
        }
    }
}

TEST(LevelTarget, CountNeverGoesBelowZero) {
    LevelTarget target;
    target.id = kCandyIce1;
    target.count = 1;
    EXPECT_TRUE(target.accept(86));
    // Refused because the goal is already at 0, not because of the id: add takes the same 85 two
    // lines further down.
    EXPECT_FALSE(target.accept(85));
    EXPECT_EQ(target.count, 0);
    EXPECT_TRUE(target.add(85, 3));
    EXPECT_EQ(target.count, 3);
    // More than is left may be taken off; 3 - 10 stops at 0.
    EXPECT_TRUE(target.add(85, -10));
    EXPECT_EQ(target.count, 0);
    EXPECT_FALSE(target.add(1, 5));
    EXPECT_EQ(target.count, 0);
}

TEST(Level, StarsFromScoreThresholds) {
    auto level = TestLevel().build();
    ASSERT_TRUE(level);
    // Scores on both sides of the thresholds 100, 200 and 300; reaching a threshold exactly earns
    // its star.
    const std::pair<int, int> cases[] = {{0, 0},   {99, 0},  {100, 1}, {199, 1},
                                         {200, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (auto [score, stars] : cases) {
        level->score = score;
        EXPECT_EQ(level->getStar(), stars) << score;
    }
}

TEST(Level, GoalsTakeCandiesAndReportTheNewCount) {
    TestLevel given;
    given.targets = {{2, 3}, {73, 6}};
    auto level = given.build();
    ASSERT_TRUE(level);
    std::vector<std::pair<int, int>> reports;
    level->onTargetChanged = [&](int index, int count) { reports.push_back({index, count}); };

    level->onCandyAcquired(static_cast<CandyAndTargetID>(12));
    EXPECT_EQ(level->targets[0].count, 2);
    // A cake placed at its first stage takes five off the goal on its way out.
    for (int stage = 77; stage >= 73; --stage) {
        level->onCandyAcquired(static_cast<CandyAndTargetID>(stage));
    }
    EXPECT_EQ(level->targets[1].count, 1);
    level->onCandyAcquired(static_cast<CandyAndTargetID>(5));  // no goal takes it
    // One report for candy 12 and five for the cake; candy 5 fits no goal and causes none.
    ASSERT_EQ(reports.size(), 6u);
    EXPECT_EQ(reports[0], std::make_pair(0, 2));
    EXPECT_EQ(reports[5], std::make_pair(1, 1));
    EXPECT_FALSE(level->isSuccess());

    // Takes 4 off a goal that has 1 left, which stops at 0. The two candies that follow finish the
    // other goal, and success needs both.
    level->addTarget(kCandyCakeLastStage, -4);
    EXPECT_EQ(level->targets[1].count, 0);
    level->onCandyAcquired(static_cast<CandyAndTargetID>(2));
    level->onCandyAcquired(static_cast<CandyAndTargetID>(22));
    EXPECT_TRUE(level->isSuccess());
    // A filled goal no longer takes candies, so candy 2 finds none and the result is -1.
    EXPECT_EQ(level->getAcceptableTarget(static_cast<CandyAndTargetID>(2)), -1);
}

TEST(Level, ScoreChangesReachTheListener) {
    auto level = TestLevel().build();
    ASSERT_TRUE(level);
    int reported = -1;
    level->onScoreChanged = [&](int score) { reported = score; };
    level->addScore(60);
    level->addScore(40);
    EXPECT_EQ(level->score, 100);
    // The listener receives the new total and not the 40 points just added.
    EXPECT_EQ(reported, 100);
}

TEST(Level, MoveAndTimeBudgets) {
    TestLevel moves;
    moves.moves = 1;
    auto moveLevel = moves.build();
    ASSERT_TRUE(moveLevel);
    // Ticks do not use up moves; in a time-limited level it is the other way round and turns cost
    // no time.
    moveLevel->onTick();
    EXPECT_EQ(moveLevel->movesLeft, 1);
    moveLevel->onNewTurn();
    EXPECT_EQ(moveLevel->movesLeft, 0);
    EXPECT_TRUE(moveLevel->isLimitReached);
    // A turn after the limit leaves the count at 0 and does not make it negative.
    moveLevel->onNewTurn();
    EXPECT_EQ(moveLevel->movesLeft, 0);

    TestLevel seconds;
    seconds.timeLimited = true;
    // The same key holds seconds when the level is limited by time.
    seconds.moves = 90;
    auto timeLevel = seconds.build();
    ASSERT_TRUE(timeLevel);
    EXPECT_FALSE(timeLevel->isMoveLimited);
    timeLevel->onNewTurn();
    EXPECT_EQ(timeLevel->movesLeft, 90);
    for (int i = 0; i < 90; ++i) {
        timeLevel->onTick();
    }
    EXPECT_EQ(timeLevel->movesLeft, 0);
    EXPECT_TRUE(timeLevel->isLimitReached);
}

TEST(Level, ResetStartsAFreshPlay) {
    TestLevel given;
    given.targets = {{79, 2}, {4, 10}, {80, 1}};
    auto level = given.build();
    ASSERT_TRUE(level);
    // Drop goals fill the queue in goal order, one entry per item: two from 79 and one from 80.
    // The goal for candy 4 adds none.
    ASSERT_EQ(level->pendingDrops.count, 3);
    EXPECT_EQ(level->pendingDrops[0], kCandyDrop1);
    EXPECT_EQ(level->pendingDrops[1], kCandyDrop1);
    EXPECT_EQ(level->pendingDrops[2], kCandyDrop2);
    EXPECT_EQ(level->dropAllowance, 1);

    // Disturbs each value checked below, so that the reset has something to undo in every case.
    level->onScoreChanged = [](int) {};
    level->onTargetChanged = [](int, int) {};
    level->addScore(500);
    level->onCandyAcquired(static_cast<CandyAndTargetID>(4));
    level->onNewTurn();
    level->generateNewCandy(true, 0, 0);
    level->onInitCandySpawn(kCandyDrop2);
    level->reset();

    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(level->movesLeft, 10);
    EXPECT_EQ(level->targets[1].count, 10);
    EXPECT_EQ(level->generatedCount, 0);
    EXPECT_EQ(level->pendingDrops.count, 3);
    EXPECT_EQ(level->dropAllowance, 1);
    // The listeners go as well, so whoever wants reports must set them again after a reset.
    EXPECT_FALSE(level->onScoreChanged);
    EXPECT_FALSE(level->onTargetChanged);
}

TEST(Level, DropPlacedAtStartHoldsBackTheNext) {
    TestLevel given;
    given.targets = {{79, 2}};
    auto level = given.build();
    ASSERT_TRUE(level);
    // A drop already on the board uses up one of the two pending and the initial allowance of 1,
    // so no other can come until notifyDrop raises the allowance.
    level->onInitCandySpawn(kCandyDrop1);
    EXPECT_EQ(level->pendingDrops.count, 1);
    EXPECT_EQ(level->dropAllowance, 0);
    for (int i = 0; i < 200; ++i) {
        EXPECT_NE(level->generateNewCandy(false, 0, 0), kCandyDrop1);
    }
    level->notifyDrop(1);
    bool dropped = false;
    // A drop comes about one time in three once allowed, so 200 draws without one are practically
    // impossible, even without a fixed seed.
    for (int i = 0; i < 200 && !dropped; ++i) {
        dropped = level->generateNewCandy(false, 0, 0) == kCandyDrop1;
    }
    EXPECT_TRUE(dropped);
    EXPECT_EQ(level->pendingDrops.count, 0);
    EXPECT_EQ(level->dropAllowance, 0);
}
