/*
 * Checks how a board finds groups of candies and how it answers a swap. The first tests write a
 * small grid of number codes, build a level and a board from it, and call the group search and the
 * swap check directly. The later ones put the board in a running scene and send touches, so that
 * sound, animation, exchange and input lock are seen together. A board has to be built before the
 * position helpers are used, because they read the current one.
 */
#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "core/CandyList.h"
#include "data/SoundManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/platform/AudioEngine.h"
#include "scene/GameState.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

using Grid = std::vector<std::vector<int>>;
using Positions = std::vector<IntVec2>;

constexpr int kBlockingHole = 2;
// The lock and ice codes are added to a candy code: kLocked + 1 is a locked 1 and kIced + 1 an
// iced 1.
constexpr int kLocked = 1000;
constexpr int kIced = 100;

// Owns the level, of which the board is given a raw pointer. Tests that loop over cases build
// again for each one, so candy pointers taken from an earlier board must not be compared with the
// current one.
class SwapTest : public BoardFixture {
  protected:
    // Every candy is given: a 0 in `codes` is a background candy, 4 and 5 in a checkerboard,
    // which forms no line of its own.
    Board* build(Grid codes, Grid cellCodes = {}) {
        TestLevel given;
        given.height = static_cast<int>(codes.size());
        given.width = static_cast<int>(codes[0].size());
        for (size_t row = 0; row < codes.size(); ++row) {
            for (size_t col = 0; col < codes[row].size(); ++col) {
                if (codes[row][col] == 0) {
                    // Direct neighbours differ in the parity of row + col: (0, 0) gets 4 and (0,
                    // 1) gets 5. A 4 or 5 written by a test itself could still complete a line
                    // with them.
                    codes[row][col] = (row + col) % 2 == 0 ? 4 : 5;
                }
            }
        }
        given.candies = codes;
        given.cells = cellCodes;
        level = given.build();
        // EXPECT is used because ASSERT needs a function that returns void. If the level did not
        // build, `board` becomes null instead of still pointing at the previous case's board.
        EXPECT_NE(level, nullptr);
        board = level ? Board::createWithLevel(level.get()) : nullptr;
        return board;
    }

    CandySprite* at(int row, int col) const { return board->candies[row][col]; }

    std::vector<CandySprite*> candiesAt(const Positions& positions) const {
        std::vector<CandySprite*> found;
        for (const IntVec2& p : positions) {
            found.push_back(at(p.row, p.col));
        }
        return found;
    }

    static std::vector<CandySprite*> contents(const CandyList& list) {
        return std::vector<CandySprite*>(list.candies.begin(), list.candies.end());
    }

    std::unique_ptr<Level> level;
    Board* board = nullptr;
};

// By the expected values, a tie between the truncated parts goes to the vertical axis, where the
// sign of the untruncated value decides. So (5.9, 5.2) ties at 5 and gives Up, (0.9, -0.2) ties at
// 0 and gives Down, and (0.4, 0) has no vertical sign and gives None.
TEST(SwapDirection, DragIsTruncatedThenTheLargerAxisWins) {
    struct Case {
        Vec2 delta;
        Direction direction;
    };
    const Case cases[] = {
        {{30.f, -31.f}, Direction::Down}, {{31.f, -30.f}, Direction::Right},
        {{5.9f, 5.2f}, Direction::Up},    {{0.4f, 0.3f}, Direction::Up},
        {{0.4f, 0.f}, Direction::None},   {{-40.f, 12.f}, Direction::Left},
        {{0.9f, -0.2f}, Direction::Down},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Board::getDirection(c.delta), c.direction) << c.delta.x << ", " << c.delta.y;
    }
}

TEST_F(SwapTest, GroupSizeIsTheUnionOfTheRowAndColumnLines) {
    // A T of five: a row of three on top, its stem going down from the middle.
    build({{1, 1, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}});
    struct Case {
        IntVec2 position;
        int size;
    };
    // At (0, 1) the row and the column share the centre, so the size is 3 + 3 - 1 = 5. From (0, 0)
    // just the row counts and from (2, 1) just the column. The lone candy at (3, 3) gives 0, not
    // 1.
    const Case cases[] = {{{0, 1}, 5}, {{2, 1}, 3}, {{0, 0}, 3}, {{1, 1}, 3}, {{3, 3}, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(board->canBeBroken(c.position, nullptr, false, nullptr), c.size)
            << c.position.row << ", " << c.position.col;
    }
}

TEST_F(SwapTest, GroupListsTheCentreThenTheLongerLine) {
    struct Case {
        const char* name;
        Grid codes;
        IntVec2 centre;
        Positions order;
    };
    // After the centre, a row is listed from left to right and a column from top to bottom,
    // wherever the centre stands in it. In the L both lines add two candies and the row comes
    // first, so a tie goes to the row.
    const Case cases[] = {
        {"row of four", {{1, 1, 1, 1}, {0, 0, 0, 0}}, {0, 1}, {{0, 1}, {0, 0}, {0, 2}, {0, 3}}},
        {"L of five",
         {{1, 0, 0}, {1, 0, 0}, {1, 1, 1}},
         {2, 0},
         {{2, 0}, {2, 1}, {2, 2}, {0, 0}, {1, 0}}},
        {"column longer than its row",
         {{0, 1, 0}, {1, 1, 1}, {0, 1, 0}, {0, 1, 0}},
         {1, 1},
         {{1, 1}, {0, 1}, {2, 1}, {3, 1}, {1, 0}, {1, 2}}},
        {"a single neighbour is left out",
         {{0, 1, 0}, {1, 1, 1}, {0, 0, 0}},
         {1, 1},
         {{1, 1}, {1, 0}, {1, 2}}},
    };
    for (const Case& c : cases) {
        build(c.codes);
        CandyList list;
        int info[6] = {};
        // With the third argument true the search also reserves the candies it lists. That is why
        // the second search from the same centre finds nothing, and why each case needs a newly
        // built board.
        EXPECT_EQ(board->canBeBroken(c.centre, &list, true, info), static_cast<int>(c.order.size()))
            << c.name;
        EXPECT_EQ(contents(list), candiesAt(c.order)) << c.name;
        EXPECT_EQ(info[0], c.centre.row) << c.name;
        EXPECT_EQ(info[1], c.centre.col) << c.name;
        for (CandySprite* candy : list.candies) {
            EXPECT_TRUE(candy->reserved) << c.name;
        }
        EXPECT_EQ(board->canBeBroken(c.centre, nullptr, false, nullptr), 0)
            << c.name << ": reserved candies are taken";
    }
}

TEST_F(SwapTest, GroupDescriptionCountsOnlyTheLinesOfThree) {
    // Centre (1, 1): two above and one below form a column; one to the left alone is no row.
    build({{0, 1, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 0}});
    int info[6] = {};
    EXPECT_EQ(board->canBeBroken({2, 1}, nullptr, false, info), 4);
    // The entries are the centre's row and column, then how many candies of the group lie above,
    // left, below and right of it. The left entry is 0 although a matching candy stands at (2, 0).
    const int expected[6] = {2, 1, 2, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(info[i], expected[i]) << i;
    }
}

TEST_F(SwapTest, LocksLetALineThroughButIceReservedAndMovingCandiesStopIt) {
    struct Case {
        const char* name;
        int rightCode;
        bool reserved, moving;
        int size;
    };
    const Case cases[] = {
        {"plain", 1, false, false, 3},        {"locked", kLocked + 1, false, false, 3},
        {"iced", kIced + 1, false, false, 0}, {"reserved", 1, true, false, 0},
        {"moving", 1, false, true, 0},
    };
    for (const Case& c : cases) {
        // The row is exactly three long, so a right-hand candy that stops the line leaves two, and
        // two count as 0 rather than as a smaller group.
        build({{1, 1, c.rightCode}});
        at(0, 2)->reserved = c.reserved;
        at(0, 2)->moving = c.moving;
        EXPECT_EQ(board->canBeBroken(0, 1), c.size) << c.name;
    }
    // The two overloads differ: the search by position ignores ice on its own centre, while the
    // one that takes a row and a column gives 0 for an iced cell.
    build({{1, kIced + 1, 1}});
    EXPECT_EQ(board->canBeBroken({0, 1}, nullptr, false, nullptr), 3)
        << "the centre's own ice plays no part in the search";
    EXPECT_EQ(board->canBeBroken(0, 1), 0) << "but an iced cell is no group";
}

TEST_F(SwapTest, SpecialPairsAreQueuedTogetherWithoutLookingForLines) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{71, 2}, {3, 71}, {71, 71}, {12, 31}, {25, 21}, {33, 34}};
    for (const Case& c : cases) {
        build({{0, 0, 0}, {0, c.a, c.b}, {0, 0, 0}});
        CandySprite* a = at(1, 1);
        CandySprite* b = at(1, 2);
        CandySprite* partner = nullptr;
        int info[6] = {};
        // The 10 is the answer for a special pair and not a group size: the queued list holds two
        // candies.
        EXPECT_EQ(board->canSwapCandies({1, 1}, Direction::Right, &partner, true, true, info), 10)
            << c.a << " with " << c.b;
        EXPECT_EQ(partner, b);
        const List<CandyList*>& queued = BoardInternals(*board).explosionLists();
        ASSERT_EQ(queued.count, 1) << c.a << " with " << c.b;
        const CandyList& pair = *queued[0];
        EXPECT_EQ(contents(pair), (std::vector<CandySprite*>{a, b}));
        EXPECT_TRUE(pair.specialAtFirst);
        EXPECT_EQ(pair.direction, Direction::Right);
        EXPECT_EQ(pair.reason, ExplosionReason::Matched);
        EXPECT_EQ(at(1, 1), a) << "not exchanged";
        const int expected[6] = {1, 1, 0, 0, 0, 1};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(info[i], expected[i]) << i;
        }
    }
}

TEST_F(SwapTest, TwoPiecesWithoutColourFormNothing) {
    build({{0, 0, 0}, {0, kCandyMovingCake, kCandyDrop1}});
    CandySprite* partner = nullptr;
    // The result is 0 and not -1, since the swap itself is possible. The partner is reported even
    // though no group forms.
    EXPECT_EQ(board->canSwapCandies({1, 1}, Direction::Right, &partner, true, true, nullptr), 0);
    EXPECT_EQ(partner, at(1, 2));
    EXPECT_EQ(BoardInternals(*board).explosionLists().count, 0);
    EXPECT_EQ(at(1, 1)->type, kCandyMovingCake);
}

TEST_F(SwapTest, ALineAtEachEndQueuesTwoGroups) {
    // Moving the 1 right makes a row of 2s where it was and a column of 1s where it arrives.
    build({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {2, 2, 1, 2, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}});
    CandySprite* moved = at(2, 2);
    CandySprite* partner = at(2, 3);
    // The partner, a 2, arrives at (2, 2) beside the 2s at (2, 0) and (2, 1). Its group is queued
    // before the moved candy's, and both lists start with the candy that arrived.
    const std::vector<CandySprite*> row = {partner, at(2, 0), at(2, 1)};
    const std::vector<CandySprite*> column = {moved, at(3, 3), at(4, 3)};
    int info[6] = {};
    const List<CandyList*>& queued = BoardInternals(*board).explosionLists();
    // Two groups of three form, yet the result is 3: the size of the better group, not the sum.
    EXPECT_EQ(board->canSwapCandies({2, 2}, Direction::Right, nullptr, false, false, info), 3);
    EXPECT_EQ(queued.count, 0) << "nothing queued without queue";
    const int better[6] = {2, 2, 0, 2, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(info[i], better[i]) << "the first of equal groups, entry " << i;
    }

    EXPECT_EQ(board->canSwapCandies({2, 2}, Direction::Right, nullptr, true, true, nullptr), 3);
    ASSERT_EQ(queued.count, 2);
    EXPECT_EQ(contents(*queued[0]), row);
    EXPECT_EQ(contents(*queued[1]), column);
    EXPECT_TRUE(queued[0]->specialAtFirst);
    EXPECT_TRUE(queued[1]->specialAtFirst);
    EXPECT_EQ(at(2, 2), moved) << "the test exchange is undone";
    EXPECT_EQ(moved->cell, &board->cells[2][2]);
    EXPECT_EQ(at(2, 3), partner);
}

// In these cases -1 means that the swap cannot be made, 0 that it can but forms no group, and 3 is
// the size of the group it forms.
TEST_F(SwapTest, SwapsThatCannotHappenOrFormNothing) {
    struct Case {
        const char* name;
        Grid codes;
        Grid cellCodes;
        IntVec2 from;
        Direction direction;
        int result;
    };
    // The 1 at (0, 1) moving down into the row of (1, 0) and (1, 2).
    const Case cases[] = {
        {"a line", {{0, 1, 0}, {1, 2, 1}}, {}, {0, 1}, Direction::Down, 3},
        {"a locked candy completes it",
         {{0, 1, 0}, {kLocked + 1, 2, 1}},
         {},
         {0, 1},
         Direction::Down,
         3},
        {"an iced candy does not", {{0, 1, 0}, {kIced + 1, 2, 1}}, {}, {0, 1}, Direction::Down, 0},
        {"a locked candy is not moved",
         {{0, kLocked + 1, 0}, {1, 2, 1}},
         {},
         {0, 1},
         Direction::Down,
         -1},
        {"nor swapped with", {{0, 1, 0}, {1, kLocked + 2, 1}}, {}, {0, 1}, Direction::Down, -1},
        {"the edge", {{0, 1, 0}, {1, 2, 1}}, {}, {0, 1}, Direction::Up, -1},
        {"a hole", {{0, 1, 0}, {1, 2, 1}}, {{0, 0, kBlockingHole}}, {0, 1}, Direction::Right, -1},
        {"no line", {{0, 1, 0}, {3, 2, 1}}, {}, {0, 1}, Direction::Down, 0},
    };
    for (const Case& c : cases) {
        build(c.codes, c.cellCodes);
        EXPECT_EQ(board->canSwapCandies(c.from, c.direction, nullptr, true, true, nullptr),
                  c.result)
            << c.name;
        // A success queues one list: the 1 completes the lower row, while the 2 that goes up lands
        // between two background 4s.
        EXPECT_EQ(BoardInternals(*board).explosionLists().count, c.result > 0 ? 1 : 0) << c.name;
    }
}

// The board in a running scene, touched through the engine's event dispatcher. The turn cycle is
// stopped so that only the swap is watched.
class SwapTouchTest : public SwapTest {
  protected:
    // The state and the input flag are set by hand at the end, because with the turn cycle stopped
    // nothing else would bring the board to Waiting.
    void play(const Grid& codes) {
        build(codes);
        Scene* scene = Scene::create();
        scene->addChild(board);
        runner.runScene(scene);
        // This stops the per-frame update but not the move animations, so a swap still runs to its
        // end and the state it sets there stays to be checked.
        board->unscheduleUpdate();
        board->state = Board::State::Waiting;
        board->acceptingInput = true;
    }

    Vec2 centreOf(int row, int col) const { return board->getCellPosition(row, col); }
    // Rows count downwards while y grows upwards, hence the minus: cellsAway(0, 0.6) points 0.6 of
    // a cell height towards the next row.
    Vec2 cellsAway(float right, float down) const {
        return Vec2(right * board->cellSize.width, -down * board->cellSize.height);
    }

    // A candy's place is held three times: in the grid, in its link to a cell and as a position on
    // screen. A half-finished exchange would make them disagree, so all three are compared.
    bool standsIn(CandySprite* candy, int row, int col) const {
        return at(row, col) == candy && candy->cell == &board->cells[row][col] &&
               candy->getPosition().distance(centreOf(row, col)) < 0.01f;
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    static constexpr int kMoveOk = 22;
    static constexpr int kMoveWrong = 23;
};

// In the middle row, the 1 moved right forms nothing; moved down it completes the row below.
const Grid kTouchBoard = {
    {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 2, 0}, {1, 1, 3, 0, 0}, {0, 0, 0, 0, 0},
};

TEST_F(SwapTouchTest, AnAcceptedSwapExchangesTheCandiesWhenItsMoveEnds) {
    play(kTouchBoard);
    CandySprite* moved = at(2, 2);
    CandySprite* partner = at(3, 2);
    runner.drag(centreOf(2, 2), centreOf(2, 2) + cellsAway(0.f, 0.6f), 1);
    EXPECT_EQ(effectsPlayed(), std::vector<int>{kMoveOk});
    EXPECT_FALSE(board->acceptingInput);
    EXPECT_EQ(BoardInternals(*board).explosionLists().count, 1);
    EXPECT_EQ(at(2, 2), moved) << "exchanged only once moved";
    EXPECT_EQ(board->state, Board::State::Waiting);

    // Long enough for the move to end. The state then stays at Explode, since no turn cycle is
    // running to take it further.
    runner.runFor(0.12f);
    EXPECT_TRUE(standsIn(moved, 3, 2));
    EXPECT_TRUE(standsIn(partner, 2, 2));
    EXPECT_EQ(board->state, Board::State::Explode);
    EXPECT_EQ(BoardInternals(*board).quietSteps(), 0);
    EXPECT_EQ(BoardInternals(*board).touchedCandy(), nullptr);
    EXPECT_EQ(BoardInternals(*board).swapPartner(), nullptr);
    EXPECT_EQ(effectsPlayed().size(), 1u) << "the lifted finger tried nothing more";
}

TEST_F(SwapTouchTest, ARefusedSwapComesBackAndInputIsAllowedAgain) {
    play(kTouchBoard);
    CandySprite* moved = at(2, 2);
    CandySprite* partner = at(2, 3);
    runner.drag(centreOf(2, 2), centreOf(2, 2) + cellsAway(0.6f, 0.f), 1);
    EXPECT_EQ(effectsPlayed(), std::vector<int>{kMoveWrong});
    EXPECT_FALSE(board->acceptingInput);
    EXPECT_EQ(BoardInternals(*board).explosionLists().count, 0);

    runner.runFor(0.1f);
    EXPECT_GT(moved->getPositionX(), centreOf(2, 2).x) << "leans towards its partner";
    EXPECT_LT(partner->getScaleX(), board->candyScale) << "a horizontal swap squashes across";
    EXPECT_GT(partner->getScaleY(), board->candyScale);

    // With the 0.1 s above this makes 0.24 s, by which time the candy has gone out and come back.
    runner.runFor(0.14f);
    EXPECT_TRUE(board->acceptingInput);
    EXPECT_TRUE(standsIn(moved, 2, 2));
    EXPECT_TRUE(standsIn(partner, 2, 3));
    EXPECT_FLOAT_EQ(partner->getScaleX(), board->candyScale);
    EXPECT_FLOAT_EQ(partner->getScaleY(), board->candyScale);
    EXPECT_EQ(board->state, Board::State::Waiting);
    EXPECT_EQ(effectsPlayed().size(), 1u);
}

TEST_F(SwapTouchTest, AfterARefusedSwapTheHeldFingerTriesTheOtherWay) {
    play(kTouchBoard);
    CandySprite* moved = at(2, 2);
    CandySprite* below = at(3, 2);
    const Vec2 start = centreOf(2, 2);
    dispatcher()->dispatchTouchBegan(0, start);
    runner.step();
    dispatcher()->dispatchTouchMoved(0, start + cellsAway(0.6f, 0.f));
    runner.step();
    dispatcher()->dispatchTouchMoved(0, start + cellsAway(0.f, 0.6f));
    EXPECT_EQ(effectsPlayed(), std::vector<int>{kMoveWrong}) << "ignored while it comes back";

    // Input opens again once the candy is back. The earlier move was dropped and not kept for
    // later, so the same position has to be sent again to start the second swap.
    runner.runFor(0.24f);
    dispatcher()->dispatchTouchMoved(0, start + cellsAway(0.f, 0.6f));
    EXPECT_EQ(effectsPlayed(), (std::vector<int>{kMoveWrong, kMoveOk}));
    runner.runFor(0.12f);
    dispatcher()->dispatchTouchEnded(0, start + cellsAway(0.f, 0.6f));
    runner.step();
    EXPECT_TRUE(standsIn(moved, 3, 2));
    EXPECT_TRUE(standsIn(below, 2, 2));
    EXPECT_EQ(board->state, Board::State::Explode);
}

TEST_F(SwapTouchTest, OnlyAMovableCandyOnAFreeCellIsTakenWhileThePlayerMayAct) {
    constexpr Board::State kWaiting = Board::State::Waiting;
    constexpr Board::State kExplode = Board::State::Explode;
    struct Case {
        const char* name;
        IntVec2 cell;
        Board::State state;
        bool accepting, paused, ended, taken;
    };
    // The first case is taken, and each later one changes one thing about it: the cell, the state
    // or a flag. Row -2 gives a point two rows above the grid's top row.
    const Case cases[] = {
        {"a candy", {2, 2}, kWaiting, true, false, false, true},
        {"a locked candy", {0, 0}, kWaiting, true, false, false, false},
        {"an obstacle", {0, 1}, kWaiting, true, false, false, false},
        {"outside the grid", {-2, 2}, kWaiting, true, false, false, false},
        {"between turns", {2, 2}, kExplode, true, false, false, false},
        {"input held", {2, 2}, kWaiting, false, false, false, false},
        {"paused", {2, 2}, kWaiting, true, true, false, false},
        {"ended", {2, 2}, kWaiting, true, false, true, false},
    };
    for (const Case& c : cases) {
        play({{kLocked + 1, kCandyChocolate, 0}, {0, 0, 0}, {0, 0, 0}});
        board->state = c.state;
        board->acceptingInput = c.accepting;
        // Both flags are static and outlive the board, so they are cleared at the end of the pass.
        GameState::_isPaused = c.paused;
        GameState::_isEnded = c.ended;
        Touch touch(0, centreOf(c.cell.row, c.cell.col));
        EXPECT_EQ(board->onTouchBegan(&touch, nullptr), c.taken) << c.name;
        EXPECT_EQ(BoardInternals(*board).touchedCandy() != nullptr, c.taken) << c.name;
        GameState::_isPaused = false;
        GameState::_isEnded = false;
    }
}

}  // namespace
}  // namespace qz
