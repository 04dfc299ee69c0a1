/*
 * Checks three questions a board answers about its cells: which live candies lie around one cell,
 * which lie around two neighbours, and which candy would fall onto a given one. Each test builds a
 * board from a level description and queries it directly, with no scene running and no frame
 * stepped, so the candies stay where they were created.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "board/Board.h"
#include "board/BoardFixture.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

class QueryTest : public BoardFixture {
  protected:
    Board* build(const TestLevel& description) {
        // EXPECT_NE lets the test go on after a failure, so the null level is checked again before
        // it is dereferenced.
        level = description.build();
        EXPECT_NE(level, nullptr);
        return level ? Board::createWithLevel(level.get()) : nullptr;
    }

    Board* square(int size) {
        TestLevel description;
        description.height = description.width = size;
        return build(description);
    }

    // Holds one level at a time: a second build frees the level of the board made before it.
    std::unique_ptr<Level> level;
};

TEST_F(QueryTest, CrossAroundACellTakesOnlyCellsOnTheBoard) {
    struct Case {
        int row, col;
        bool includeCentre;
        int count;
    };
    // The flag changes the shape as well as the centre. Without it the cells are those within two
    // steps, counted along rows and columns: 12 in the open, 5 in a corner. With it they are the 3
    // by 3 block: 9 in the open, 4 in a corner.
    const Case cases[] = {
        {0, 0, false, 5}, {0, 0, true, 4}, {4, 4, false, 5}, {2, 2, false, 12}, {2, 2, true, 9},
    };
    Board* board = square(5);
    for (const Case& c : cases) {
        List<CandySprite*> found;
        EXPECT_EQ(board->getAliveCandiesAtCross(c.row, c.col, found, c.includeCentre), c.count)
            << c.row << ", " << c.col << (c.includeCentre ? " with centre" : "");
        EXPECT_EQ(found.count, c.count);
        for (CandySprite* candy : found) {
            const int rows = std::abs(candy->cell->row - c.row);
            const int cols = std::abs(candy->cell->col - c.col);
            EXPECT_TRUE(c.includeCentre ? std::max(rows, cols) <= 1
                                        : rows + cols >= 1 && rows + cols <= 2)
                << candy->cell->row << ", " << candy->cell->col;
        }
    }
}

TEST_F(QueryTest, BigCrossAroundTwoNeighboursTakesThirtyCells) {
    struct Pair {
        int row1, col1, row2, col2;
    };
    // Within three steps of either cell lie 32 cells, and leaving out the pair gives 30. On a
    // board of nine the shape fits without being cut at an edge. The second pair is the first one
    // reversed.
    const Pair pairs[] = {{4, 4, 4, 5}, {4, 5, 4, 4}, {4, 4, 5, 4}};
    Board* board = square(9);
    for (const Pair& p : pairs) {
        List<CandySprite*> found;
        EXPECT_EQ(board->getAliveCandiesAtBigCross(p.row1, p.col1, p.row2, p.col2, found), 30);
        for (int i = 0; i < found.count; ++i) {
            CandySprite* candy = found[i];
            const int row = candy->cell->row;
            const int col = candy->cell->col;
            const int near = std::min(std::abs(row - p.row1) + std::abs(col - p.col1),
                                      std::abs(row - p.row2) + std::abs(col - p.col2));
            EXPECT_TRUE(near >= 1 && near <= 3) << row << ", " << col;
            // indexOf gives the first place of a candy, so one listed twice would return a smaller
            // index the second time.
            EXPECT_EQ(found.indexOf(candy), i) << "twice: " << row << ", " << col;
        }
    }
}

TEST_F(QueryTest, JustTopCandyIsTheOneThatWouldFallOntoIt) {
    // Row 1: two plain cells, a hole candies fall through, a hole that stops them; a drop
    // entrance below the second.
    TestLevel description;
    description.height = description.width = 4;
    description.cells = {{0, 0, 0, 0}, {0, 0, 1, 2}, {0, 3, 0, 0}};
    Board* board = build(description);
    struct Case {
        int row, col;
        bool hasCandy;
        int fromRow, fromCol;
        bool atTop;
    };
    // Below the hole at (1, 2) the search goes on to (0, 2), while the hole at (1, 3) ends it with
    // no candy. That differs from the top row and the entrance, where there is no candy either but
    // atTop is true. The from cell counts only when hasCandy is set.
    const Case cases[] = {
        {0, 0, false, 0, 0, true},  // the top row
        {2, 1, false, 0, 0, true},  // a drop entrance
        {2, 0, true, 1, 0, false}, {2, 2, true, 0, 2, false}, {2, 3, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that left it unset would fail.
        bool atTop = !c.atTop;
        CandySprite* found = board->getJustTopCandy(board->candies[c.row][c.col], atTop);
        EXPECT_EQ(found, c.hasCandy ? board->candies[c.fromRow][c.fromCol] : nullptr)
            << c.row << ", " << c.col;
        EXPECT_EQ(atTop, c.atTop) << c.row << ", " << c.col;
    }
}

}  // namespace
}  // namespace qz
