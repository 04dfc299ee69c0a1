#include <gtest/gtest.h>

#include "support/TestLevel.h"

namespace {
std::unique_ptr<Level> board(int height, int width, std::vector<std::vector<int>> cells,
                             std::vector<std::vector<int>> candies = {}) {
    TestLevel given;
    given.height = height;
    given.width = width;
    given.cells = std::move(cells);
    given.candies = std::move(candies);
    return given.build();
}
}  // namespace

TEST(LevelConstruct, SourceBelowPassThroughHolesAtTheTop) {
    auto level = board(4, 1, {{1}, {1}, {0}, {0}});
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->cells[2][0].needsSource);
    EXPECT_FALSE(level->cells[3][0].needsSource);
    EXPECT_FALSE(level->cells[0][0].passThrough);
    EXPECT_FALSE(level->cells[1][0].passThrough);
}

TEST(LevelConstruct, CandiesFallThroughAHoleBetweenCells) {
    auto level = board(3, 1, {{0}, {1}, {0}});
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->cells[0][0].needsSource);
    EXPECT_FALSE(level->cells[2][0].needsSource);
    EXPECT_TRUE(level->cells[1][0].passThrough);
}

TEST(LevelConstruct, DiagonalSlidesFeedACellUnderABlockingHole) {
    auto open = board(3, 3, {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->cells[2][1].needsSource);

    auto closed = board(3, 3, {{0, 0, 0}, {2, 2, 2}, {0, 0, 0}});
    ASSERT_TRUE(closed);
    for (int col = 0; col < 3; ++col) {
        EXPECT_TRUE(closed->cells[2][col].needsSource) << col;
    }
}

TEST(LevelConstruct, ChocolateSourceBlocksTheCellBelow) {
    auto level = board(2, 1, {{0}, {0}}, {{81}, {0}});
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->cells[1][0].needsSource);
}

TEST(LevelConstruct, DropEntrancesAndDropBoxes) {
    auto level = board(3, 2, {{4, 0}, {0, 0}, {0, 3}});
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->cells[0][0].needsSource);  // a drop box never spawns, even on top
    EXPECT_TRUE(level->cells[0][1].needsSource);
    EXPECT_TRUE(level->cells[2][1].needsSource);  // a drop entrance always does
}

TEST(LevelConstruct, PortalsPairEntrancesWithExits) {
    // Entrance 1 at the bottom left feeds exit 1 at the top right, which is also marked as a
    // drop entrance; entrance 3 has no exit and one drop box keeps its role.
    auto level = board(3, 3, {{0, 0, 13}, {3004, 0, 0}, {1004, 0, 0}});
    ASSERT_TRUE(level);
    CellInfo& entrance = level->cells[2][0];
    CellInfo& exit = level->cells[0][2];
    EXPECT_EQ(entrance.portalPartner, &exit);
    EXPECT_EQ(exit.portalPartner, &entrance);
    EXPECT_FALSE(entrance.dropBox);
    EXPECT_FALSE(exit.dropEnter);
    EXPECT_FALSE(exit.needsSource);

    CellInfo& unpaired = level->cells[1][0];
    EXPECT_EQ(unpaired.portalEnterId, 0);
    EXPECT_EQ(unpaired.portalPartner, nullptr);
    EXPECT_TRUE(unpaired.dropBox);
}

TEST(LevelConstruct, HolesNextToPortalsStopCandies) {
    // Entrance over a hole at the left; exit under a hole at the right.
    auto level = board(3, 3, {{1000, 0, 1}, {1, 0, 10}, {0, 0, 0}});
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->cells[1][0].passThrough);
    EXPECT_FALSE(level->cells[0][2].passThrough);
    EXPECT_FALSE(level->cells[1][2].needsSource);
    EXPECT_EQ(level->cells[0][0].portalPartner, &level->cells[1][2]);
}

TEST(LevelConstruct, BorderMasks) {
    auto level = board(3, 3, {{2, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    ASSERT_TRUE(level);
    struct Case {
        int row;
        int col;
        int mask;
    };
    const Case cases[] = {
        {0, 1, Direction::Up | Direction::Left | Direction::Down},  // hole to the left and below
        {0, 2, Direction::Up | Direction::Right},
        {1, 0, Direction::Left | Direction::Up | Direction::Right},
        {2, 2, Direction::Down | Direction::Right},
        {1, 1, Direction::Up | Direction::Left | Direction::Down | Direction::Right},
        {0, 0, Direction::Right | Direction::Down},  // a hole counts playable sides, not edges
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level->cells[c.row][c.col].borderMask, c.mask) << c.row << "," << c.col;
    }
}
