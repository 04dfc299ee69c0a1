/*
 * Drops candies on small boards and checks how they fall: straight down, in from a source,
 * diagonally under a block, through a portal and across a hole. A test describes a level, has the
 * fixture build a running board from it, calls `dropCandies` and then steps frames while watching
 * positions, cells and the moving count. A moving candy is in no cell, so pointers to candies
 * already on the board are fetched before the drop.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "board/CandySource.h"
#include "engine/scene/Scene.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr float kFrame = HeadlessRunner::FRAME_INTERVAL;
// Falling time grows with the square root of the distance: one cell takes kStep, three cells take
// sqrt(3) * 0.15, about 0.26 s.
constexpr float kStep = 0.15f;
constexpr float kBounce = 3 * 0.08f;
// An action takes its first frame to start, so times are read within two frames.
constexpr float kTimeSlack = 2 * kFrame;
constexpr int kEmpty = 99;

class GravityTest : public BoardFixture {
  protected:
    // A running board whose own frame step is off, so only the drop under test moves candies.
    Board* build(const TestLevel& description) {
        level = description.build();
        EXPECT_NE(level, nullptr);
        Scene* scene = Scene::create();
        runner.runScene(scene);
        Board* board = Board::createWithLevel(level.get());
        scene->addChild(board);
        // The candies still move, as their actions run without the board's update.
        board->unscheduleUpdate();
        return board;
    }

    // The seconds until `arrived` first holds, stepping frames; -1 when not within `limit`.
    float secondsUntil(const std::function<bool()>& arrived, float limit = 2.f) {
        // The condition is tested before each step, so one that already holds gives 0. It runs
        // once per frame, which lets callers sample or check values inside it.
        for (float elapsed = 0.f; elapsed <= limit; elapsed += kFrame) {
            if (arrived()) {
                return elapsed;
            }
            runner.step();
        }
        return -1.f;
    }

    // Waits until no candy is counted as moving. A timeout gives -1 and fails the check, but the
    // test goes on.
    void settle(Board* board, float limit = 2.f) {
        EXPECT_GE(
            secondsUntil([board] { return BoardInternals(*board).movingCount() == 0; }, limit),
            0.f);
    }

    std::unique_ptr<Level> level;
};

TEST_F(GravityTest, CandyFallsThroughEmptyCellsInOneMoveThenBounces) {
    TestLevel given;
    given.height = 4;
    given.width = 1;
    given.candies = {{0}, {kEmpty}, {kEmpty}, {kEmpty}};
    Board* board = build(given);
    CandySprite* candy = board->candies[0][0];
    ASSERT_NE(candy, nullptr);
    const float scale = board->candyScale;
    const float bottom = board->getCellPosition(3, 0).y;

    ASSERT_TRUE(board->dropCandies());
    EXPECT_TRUE(candy->isMoving());
    EXPECT_EQ(board->candies[0][0], nullptr) << "a moving candy is in no cell";
    EXPECT_EQ(BoardInternals(*board).movingCount(), 4) << "the candy and three new ones";
    float widest = 0.f;
    float tallest = 0.f;
    // First wait: touching the lowest cell. Down is towards smaller y, and the 0.01 absorbs
    // rounding. The scale is checked only on frames before that, since the bounce follows the
    // arrival.
    const float reached = secondsUntil([&] {
        if (candy->getPositionY() <= bottom + 0.01f) {
            return true;
        }
        EXPECT_FLOAT_EQ(candy->getScaleX(), scale) << "no bounce while falling";
        return false;
    });
    // One fall over three cells takes about 0.26 s; three separate one-cell moves would take 0.45
    // s and fail here.
    EXPECT_NEAR(reached, std::sqrt(3.f) * kStep, kTimeSlack);
    // Second wait: the candy enters the table only once the bounce is over. The scales are sampled
    // before the cell is tested, so the last frame counts as well.
    const float landed = secondsUntil([&] {
        widest = std::max(widest, candy->getScaleX());
        tallest = std::max(tallest, candy->getScaleY());
        return board->candies[3][0] == candy;
    });
    EXPECT_NEAR(landed, kBounce, kTimeSlack);
    // Frames sample the squash and stretch, so their peaks may be missed by up to a frame.
    EXPECT_GT(widest, 1.05f * scale);
    EXPECT_LE(widest, 1.15f * scale + 0.001f);
    EXPECT_GT(tallest, 1.05f * scale);
    EXPECT_LE(tallest, 1.15f * scale + 0.001f);
    EXPECT_FLOAT_EQ(candy->getScaleX(), scale);
    EXPECT_FLOAT_EQ(candy->getScaleY(), scale);
    EXPECT_EQ(candy->cell, &board->cells[3][0]);
    EXPECT_FALSE(candy->isMoving());
    settle(board);
    for (int row = 0; row < 4; ++row) {
        EXPECT_NE(board->candies[row][0], nullptr) << "row " << row;
    }
}

// The source reserves one candy per empty cell, the lowest cell first: entry 0 ends in row 1 and
// entry 1 in row 0. Both wait on the same spot, so the second has to start one kStep later.
TEST_F(GravityTest, NewCandiesLeaveTheirSourceOneAfterAnother) {
    TestLevel given;
    given.height = 2;
    given.width = 1;
    given.candies = {{kEmpty}, {kEmpty}};
    Board* board = build(given);
    CandySource* source = board->cells[0][0].source;
    ASSERT_NE(source, nullptr);

    ASSERT_TRUE(board->dropCandies());
    ASSERT_EQ(source->reservedCandies.count, 2);
    CandySprite* first = source->reservedCandies[0];
    CandySprite* second = source->reservedCandies[1];
    const Vec2 above = board->getCellPosition(-1, 0);
    EXPECT_EQ(first->getPosition(), above);
    EXPECT_EQ(second->getPosition(), above);
    float firstLeft = -1.f;
    float secondLeft = -1.f;
    // `elapsed` goes up after the checks, so a candy that leaves on the first step is noted as 0.
    // The loop ends once the second one has left.
    for (float elapsed = 0.f; elapsed < 1.f && secondLeft < 0.f; elapsed += kFrame) {
        runner.step();
        if (firstLeft < 0.f && first->getPositionY() < above.y) {
            firstLeft = elapsed;
        }
        if (secondLeft < 0.f && second->getPositionY() < above.y) {
            secondLeft = elapsed;
        }
    }
    EXPECT_NEAR(firstLeft, 0.f, kTimeSlack);
    EXPECT_NEAR(secondLeft, kStep, kTimeSlack);
    settle(board);
    EXPECT_EQ(board->candies[1][0], first);
    EXPECT_EQ(board->candies[0][0], second);
    EXPECT_EQ(BoardInternals(*board).movingCount(), 0);
}

// The blocking cell (1, 1) keeps its column from feeding (2, 1), so the candy must come diagonally
// from (1, 0) or (1, 2). In the first case both could move and the left one wins; locking the left
// one leaves the right.
TEST_F(GravityTest, EmptyCellUnderABlockIsFilledFromUpLeftBeforeUpRight) {
    struct Case {
        const char* name;
        int upLeftCandy;
        int fromCol;
    };
    const Case cases[] = {
        {"up-left movable", 0, 0},
        {"up-left locked", 1000, 2},
    };
    for (const Case& c : cases) {
        TestLevel given;
        given.cells = {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}};
        given.candies = {{0, 0, 0}, {c.upLeftCandy, 0, 0}, {0, kEmpty, 0}};
        Board* board = build(given);
        CandySprite* upLeft = board->candies[1][0];
        CandySprite* upRight = board->candies[1][2];
        CandySprite* expected = board->candies[1][c.fromCol];

        ASSERT_TRUE(board->dropCandies()) << c.name;
        settle(board);
        EXPECT_EQ(board->candies[2][1], expected) << c.name;
        EXPECT_EQ(expected->cell, &board->cells[2][1]) << c.name;
        CandySprite* other = expected == upLeft ? upRight : upLeft;
        EXPECT_EQ(other->cell, &board->cells[1][2 - c.fromCol]) << c.name << ": the other stays";
    }
}

// The candy crosses in two legs: down from (1, 0) to where (2, 0) would be, then from above the
// top of column 1 into (0, 1). The recorded track is split at the first frame whose x is no longer
// that of the entrance column.
TEST_F(GravityTest, CandyThroughAPortalLeavesBelowTheEntranceAndFallsIntoTheExit) {
    TestLevel given;
    given.height = 2;
    given.width = 2;
    // Entrance 1 at (1, 0), exit 1 at (0, 1).
    given.cells = {{0, 10}, {1000, 0}};
    given.candies = {{0, kEmpty}, {0, 0}};
    Board* board = build(given);
    CandySprite* candy = board->candies[1][0];
    const Vec2 entrance = board->getCellPosition(1, 0);
    const Vec2 belowEntrance = board->getCellPosition(2, 0);
    const Vec2 aboveExit = board->getCellPosition(-1, 1);
    const Vec2 exit = board->getCellPosition(0, 1);

    ASSERT_TRUE(board->dropCandies());
    std::vector<Vec2> track;
    while (candy->isMoving() && track.size() < 120) {
        runner.step();
        track.push_back(candy->getPosition());
    }
    size_t jump = 0;
    while (jump < track.size() && track[jump].x == belowEntrance.x) {
        EXPECT_GE(track[jump].y, belowEntrance.y);
        ++jump;
    }
    EXPECT_NEAR(jump * kFrame, kStep, kTimeSlack) << "one cell down before the jump";
    ASSERT_GT(jump, 0u);
    // The last frame before the jump must be past the middle of the first leg, so a jump straight
    // from the entrance fails.
    EXPECT_LT(track[jump - 1].y, (entrance.y + belowEntrance.y) / 2);
    ASSERT_LT(jump, track.size());
    for (size_t i = jump; i < track.size(); ++i) {
        EXPECT_EQ(track[i].x, exit.x) << "frame " << i << ": a jump, no slide";
        EXPECT_LE(track[i].y, aboveExit.y);
        EXPECT_GE(track[i].y, exit.y);
    }
    EXPECT_EQ(board->candies[0][1], candy);
    settle(board);
}

// A candy entering the portal at (2, 0) would come out at (1, 0) and fall straight back in. The
// link must be cut on both cells, after which the column fills to the last row.
TEST_F(GravityTest, PortalsThatSendCandiesRoundInACircleAreDroppedInsteadOfHanging) {
    TestLevel given;
    given.width = 1;
    // Exit 1 at (1, 0) right above its entrance at (2, 0).
    given.cells = {{0}, {10}, {1000}};
    given.candies = {{0}, {kEmpty}, {0}};

    ::testing::internal::CaptureStderr();
    Board* board = build(given);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("round in a circle"), std::string::npos) << message;
    EXPECT_EQ(board->cells[1][0].portalPartner, nullptr);
    EXPECT_EQ(board->cells[2][0].portalPartner, nullptr);
    EXPECT_TRUE(board->dropCandies());
    settle(board);
    for (int row = 0; row < 3; ++row) {
        EXPECT_NE(board->candies[row][0], nullptr) << "row " << row;
    }
}

// The hole in row 1 lets candies fall past, so the candy of (0, 0) lands two rows down.
TEST_F(GravityTest, StraightFallCrossesAPassThroughHole) {
    TestLevel given;
    given.width = 1;
    given.cells = {{0}, {1}, {0}};
    given.candies = {{0}, {0}, {kEmpty}};
    Board* board = build(given);
    CandySprite* candy = board->candies[0][0];

    ASSERT_TRUE(board->dropCandies());
    settle(board);
    EXPECT_EQ(board->candies[2][0], candy);
}

TEST_F(GravityTest, DropStartsNothingWhenNoCandyCanReachAnEmptyCell) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> cells;
        std::vector<std::vector<int>> candies;
    };
    // Empty tables leave the description's defaults in place, which here give a full board of
    // three rows.
    const Case cases[] = {
        {"full board", {}, {}},
        // (2, 1) sits under a blocking hole; up-left of it a pass-through hole, which a
        // diagonal search does not cross.
        {"diagonal through a hole", {{0, 0}, {1, 2}, {0, 0}}, {{0, 0}, {0, 0}, {0, kEmpty}}},
    };
    for (const Case& c : cases) {
        TestLevel given;
        given.width = 2;
        given.cells = c.cells;
        given.candies = c.candies;
        Board* board = build(given);
        // Copies the slots of rows 0 to 2: the end pointer is the first slot of row 3.
        std::vector<CandySprite*> before(&board->candies[0][0], &board->candies[3][0]);

        EXPECT_FALSE(board->dropCandies()) << c.name;
        EXPECT_EQ(BoardInternals(*board).movingCount(), 0) << c.name;
        runner.runFor(0.5f);
        EXPECT_EQ(std::vector<CandySprite*>(&board->candies[0][0], &board->candies[3][0]), before)
            << c.name;
    }
}

}  // namespace
}  // namespace qz
