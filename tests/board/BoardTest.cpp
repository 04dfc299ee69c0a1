/*
 * Checks what Board::createWithLevel makes of a level: grid geometry, links between cells, candy
 * sources, layers and covers, the choice of random candies, and the return of sprites to their
 * pools. Most tests fill in a TestLevel, have the fixture class build a Level and a Board from it,
 * and compare the board's public members and BoardInternals with worked values. Boards are held by
 * the autorelease pool, so loops that build many of them clear it each round, and tests that watch
 * destruction retain the board first.
 */
#include "board/Board.h"

#include <memory>

#include <rapidjson/document.h>

#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "board/CandySource.h"
#include "board/CellBorder.h"
#include "board/TimebombCandySprite.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr const char* kTileEven = "res/pic/ig_tile/tile_top.png";
constexpr const char* kTileOdd = "res/pic/ig_tile/tile_bottom1.png";

class BoardTest : public BoardFixture {
  protected:
    // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile here;
    // callers get null instead. Each call replaces `level`, which the board's sources point to, so
    // a board from an earlier call must not be used afterwards.
    Board* build(const TestLevel& description) {
        level = description.build();
        EXPECT_NE(level, nullptr);
        return level ? Board::createWithLevel(level.get()) : nullptr;
    }

    // Held by the test object, so it is still there when TearDown lets the last board go.
    std::unique_ptr<Level> level;
};

// 4 x 5: a drop entrance, a blocking and a pass-through hole, a drop box, portal 1.
TestLevel shapedLevel() {
    // Other tests rely on these places: the entrance is at (0, 1), the holes at (0, 3) and (1, 2),
    // the drop box at (1, 4), and the portal joins (2, 0) with (3, 3).
    TestLevel shaped;
    shaped.height = 4;
    shaped.width = 5;
    shaped.cells = {{0, 3, 0, 2, 0}, {0, 0, 1, 0, 4}, {1000, 0, 0, 0, 0}, {0, 0, 0, 10, 0}};
    return shaped;
}

// The origin is the centre of cell (0, 0), half the grid's steps left of and above the board's
// centre (360, 600), with y pointing up. For 9 x 9 the step is 75, so x is 360 - 4 * 75 = 60 and y
// is 600 + 4 * 75 = 900. Ten rows add half a step: 600 + 4.5 * 75 = 937.5. Smaller grids get a
// larger scale, here up to 1.5 for a single cell.
TEST_F(BoardTest, GridIsSizedAndCentredForItsRowsAndColumns) {
    struct Case {
        int rows, cols;
        float scale;
        Vec2 origin;
    };
    const Case cases[] = {
        {9, 9, 1.f, {60.f, 900.f}},   {5, 6, 1.25f, {360.f - 2.5f * 93.75f, 600.f + 2.f * 93.75f}},
        {10, 9, 1.f, {60.f, 937.5f}}, {3, 4, 1.4f, {360.f - 1.5f * 105.f, 600.f + 105.f}},
        {1, 1, 1.5f, {360.f, 600.f}},
    };
    for (const Case& c : cases) {
        TestLevel given;
        given.height = c.rows;
        given.width = c.cols;
        Board* board = build(given);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->rows, c.rows);
        EXPECT_EQ(board->cols, c.cols);
        EXPECT_FLOAT_EQ(board->boardScale, c.scale) << c.rows << " x " << c.cols;
        EXPECT_FLOAT_EQ(board->cellSize.width, 75.f * c.scale);
        EXPECT_FLOAT_EQ(board->cellSize.height, 75.f * c.scale);
        // At scale 1 this is about 0.813, which makes candySize about 61 in a cell of 75.
        EXPECT_FLOAT_EQ(board->candyScale, c.scale * 0.9f * 75.f / 83.f);
        EXPECT_FLOAT_EQ(board->candySize.width, 75.f * board->candyScale);
        EXPECT_EQ(BoardInternals(*board).centre(), Vec2(360.f, 600.f));
        EXPECT_FLOAT_EQ(BoardInternals(*board).origin().x, c.origin.x) << c.rows << " x " << c.cols;
        EXPECT_FLOAT_EQ(BoardInternals(*board).origin().y, c.origin.y) << c.rows << " x " << c.cols;
        EXPECT_EQ(board->state, Board::State::Drop);
    }
    TestLevel nine;
    nine.height = nine.width = 9;
    // The far corner from the same origin: 60 + 8 * 75 = 660 across and 900 - 8 * 75 = 300 down.
    EXPECT_EQ(build(nine)->getCellPosition(8, 8), Vec2(660.f, 300.f));
}

TEST_F(BoardTest, EveryCellCentreMapsBackToItsCell) {
    Board* board = build(shapedLevel());
    for (int row = 0; row < board->rows; ++row) {
        for (int col = 0; col < board->cols; ++col) {
            IntVec2 cell;
            EXPECT_TRUE(board->getInBoardPos(board->getCellPosition(row, col), &cell));
            EXPECT_EQ(cell, (IntVec2{row, col}));
        }
    }
}

// The edges are not symmetric. Above or left of cell (0, 0), a point 1.2 cells away still counts
// as that cell, and only the one 1.6 away falls outside. Past the last row and column, a point one
// whole cell away is already outside.
TEST_F(BoardTest, PointsNearAndOutsideTheGrid) {
    Board* board = build(shapedLevel());
    const float h = board->cellSize.height;
    const float w = board->cellSize.width;
    const Vec2 topLeft = board->getCellPosition(0, 0);
    struct Case {
        Vec2 offset;
        IntVec2 cell;
        bool inside;
    };
    const Case cases[] = {
        {{0.f, 0.4f * h}, {0, 0}, true},     {{-0.4f * w, 0.f}, {0, 0}, true},
        {{0.f, 0.6f * h}, {0, 0}, true},     {{0.f, 1.2f * h}, {0, 0}, true},
        {{0.f, 1.6f * h}, {-1, 0}, false},   {{-1.2f * w, 0.f}, {0, 0}, true},
        {{-1.6f * w, 0.f}, {0, -1}, false},  {{5.f * w, -4.f * h}, {4, 5}, false},
        {{4.f * w, -3.f * h}, {3, 4}, true},
    };
    for (const Case& c : cases) {
        // Starts from a value no case expects, so the check below also proves that the cell is
        // written when the answer is false, as with (-1, 0).
        IntVec2 cell{99, 99};
        EXPECT_EQ(board->getInBoardPos(topLeft + c.offset, &cell), c.inside)
            << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(cell, c.cell) << c.offset.x << ", " << c.offset.y;
    }
}

// As with points, the target is written even when it lies outside: going up from (0, 4) gives
// false and (-1, 4). Direction::None yields the starting cell and counts as inside.
TEST_F(BoardTest, NeighbourPositionsStopAtTheGrid) {
    Board* board = build(shapedLevel());
    struct Case {
        IntVec2 from;
        Direction direction;
        IntVec2 to;
        bool inside;
    };
    const Case cases[] = {
        {{0, 4}, Direction::Up, {-1, 4}, false},   {{2, 4}, Direction::Right, {2, 5}, false},
        {{2, 0}, Direction::Left, {2, -1}, false}, {{3, 1}, Direction::Down, {4, 1}, false},
        {{1, 1}, Direction::Up, {0, 1}, true},     {{1, 1}, Direction::Right, {1, 2}, true},
        {{1, 1}, Direction::None, {1, 1}, true},
    };
    for (const Case& c : cases) {
        IntVec2 to;
        EXPECT_EQ(board->getNeighborPos(c.from, c.direction, &to), c.inside);
        EXPECT_EQ(to, c.to);
    }
}

TEST_F(BoardTest, CellsAreLinkedToTheirNeighboursInsideTheGrid) {
    Board* board = build(shapedLevel());
    // Turns the table's row -1 into a null link; otherwise it gives the address of the cell
    // itself, since links are compared by identity.
    auto at = [board](int row, int col) -> Cell* {
        return row < 0 ? nullptr : &board->cells[row][col];
    };
    struct Case {
        int row, col;
        IntVec2 up, left, down, right, upLeft, upRight;  // row -1: none
    };
    const IntVec2 none{-1, -1};
    const Case cases[] = {
        {0, 0, none, none, {1, 0}, {0, 1}, none, none},
        {3, 4, {2, 4}, {3, 3}, none, none, {2, 3}, none},
        {1, 2, {0, 2}, {1, 1}, {2, 2}, {1, 3}, {0, 1}, {0, 3}},  // a hole is linked too
        {2, 0, {1, 0}, none, {3, 0}, {2, 1}, none, {1, 1}},
    };
    for (const Case& c : cases) {
        const Cell& cell = board->cells[c.row][c.col];
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.col, c.col);
        EXPECT_EQ(cell.board, board);
        EXPECT_EQ(cell.up, at(c.up.row, c.up.col)) << c.row << ", " << c.col;
        EXPECT_EQ(cell.left, at(c.left.row, c.left.col)) << c.row << ", " << c.col;
        EXPECT_EQ(cell.down, at(c.down.row, c.down.col)) << c.row << ", " << c.col;
        EXPECT_EQ(cell.right, at(c.right.row, c.right.col)) << c.row << ", " << c.col;
        EXPECT_EQ(cell.upLeft, at(c.upLeft.row, c.upLeft.col)) << c.row << ", " << c.col;
        EXPECT_EQ(cell.upRight, at(c.upRight.row, c.upRight.col)) << c.row << ", " << c.col;
    }
    // The cell array reaches beyond this 4 x 5 grid, so the entry exists and can be read, but it
    // stays without links.
    EXPECT_EQ(board->cells[9][8].up, nullptr) << "positions outside the grid are not linked";
}

TEST_F(BoardTest, CellsCopyWhatTheLevelDerived) {
    Board* board = build(shapedLevel());
    const List<CandySource*>& sources = BoardInternals(*board).sources();
    EXPECT_EQ(board->cells[2][0].portalPartner, &board->cells[3][3]);
    EXPECT_EQ(board->cells[3][3].portalPartner, &board->cells[2][0]);
    EXPECT_EQ(board->cells[2][1].portalPartner, nullptr);
    // Counts the sources met so far and doubles as the index of the next one, which ties the order
    // of the list to reading order, row by row.
    int sourced = 0;
    for (int row = 0; row < board->rows; ++row) {
        for (int col = 0; col < board->cols; ++col) {
            const CellInfo& info = level->cells[row][col];
            const Cell& cell = board->cells[row][col];
            EXPECT_EQ(cell.isHole, info.isHole);
            EXPECT_EQ(cell.passThrough, info.passThrough);
            EXPECT_EQ(cell.dropEnter, info.dropEnter);
            EXPECT_EQ(cell.dropBox, info.dropBox);
            EXPECT_EQ(cell.borderMask, info.borderMask);
            EXPECT_EQ(cell.hasSource, info.needsSource) << row << ", " << col;
            if (!cell.hasSource) {
                EXPECT_EQ(cell.source, nullptr);
                continue;
            }
            // Stops the test before the list is read past its end.
            ASSERT_LT(sourced, sources.count);
            CandySource* source = sources[sourced++];
            EXPECT_EQ(cell.source, source) << "sources in row order";
            EXPECT_EQ(source->cell, &cell);
            EXPECT_EQ(source->board, board);
            EXPECT_EQ(source->level, level.get());
            // New candies start one row above their source's cell; for a source in row 0 that is
            // row -1, outside the grid.
            EXPECT_EQ(source->spawnPosition, board->getCellPosition(row - 1, col));
        }
    }
    EXPECT_GT(sourced, 0);
    // With the loop's checks this rules out sources that belong to no cell.
    EXPECT_EQ(sourced, sources.count);
}

TEST_F(BoardTest, SourcesHoldNewCandiesAboveTheirCellUntilTheyAreGone) {
    TestLevel given;
    given.height = 2;
    given.width = 2;
    // A single colour bit leaves only colour 1, so the type of a reserved candy is known without
    // regard to the seed.
    given.colorBits = 0x1;
    Board* board = build(given);
    // With this extra reference the board survives the clearing of the pool below, and the release
    // after it is the one that destroys the board.
    board->retain();
    CandySource* source = board->cells[0][1].source;
    ASSERT_NE(source, nullptr);
    for (int queued = 1; queued <= 3; ++queued) {
        CandySprite* candy = source->reserveCandy();
        ASSERT_NE(candy, nullptr);
        EXPECT_EQ(candy->type, 1);
        EXPECT_EQ(candy->cell, nullptr);
        EXPECT_EQ(candy->getParent(), BoardInternals(*board).candyClip());
        EXPECT_EQ(candy->getPosition(), board->getCellPosition(-1, 1));
        EXPECT_FLOAT_EQ(candy->getScale(), board->candyScale);
        EXPECT_EQ(source->reservedCandies.count, queued);
    }
    // Empties the waiting list only. The three sprites remain in the candy clip and reach the pool
    // when the board goes, hence 4 + 3 at the end.
    source->resetForMove();
    EXPECT_EQ(source->reservedCandies.count, 0);
    Cell& cell = board->cells[1][0];
    cell.resetForMove();
    // Resetting a cell makes its plan start from the candy that stands in it now.
    EXPECT_EQ(cell.plannedCandy, board->candies[1][0]);
    AutoreleasePool::getInstance()->clear();
    board->release();
    EXPECT_EQ(spawn->getCandyPool(4)->count, 4 + 3) << "placed and waiting candies";
}

TEST_F(BoardTest, TilesBordersAndMarksStandWhereTheLevelSays) {
    Board* board = build(shapedLevel());
    const BoardInternals inside(*board);
    // 20 positions, 2 holes; the drop box at (1, 4).
    EXPECT_EQ(
        countShowing(inside.tileLayer(), kTileEven) + countShowing(inside.tileLayer(), kTileOdd),
        18);
    EXPECT_EQ(inside.tileLayer()->getChildrenCount(), 18);
    EXPECT_TRUE(shows(inside.tileLayer()->getChildren()[0], kTileEven));
    EXPECT_TRUE(shows(inside.tileLayer()->getChildren()[1], kTileOdd));
    EXPECT_EQ(inside.tileLayer()->getChildren()[0]->getOpacity(), 160);
    // Borders are made for all 20 positions, the two holes included, unlike the tiles.
    EXPECT_EQ(inside.borderLayer()->getChildrenCount(), 20);
    for (const Node* border : inside.borderLayer()->getChildren()) {
        EXPECT_NE(dynamic_cast<const CellBorder*>(border), nullptr);
    }
    struct Mark {
        const char* frame;
        int count;
    };
    const Mark marks[] = {
        {"res/pic/ig_tile/tile_map_drop_enter.png", 1},
        {"res/pic/ig_tile/tile_map_dropbox.png", 1},
        {"res/pic/ig_tile/tile_protal_A_light.png", 1},
        {"res/pic/ig_tile/tile_protal_B_light.png", 1},
    };
    for (const Mark& mark : marks) {
        EXPECT_EQ(countShowing(inside.markLayer(), mark.frame), mark.count) << mark.frame;
    }
    // Four marks were found by frame; the equal total shows that the layer holds nothing else.
    EXPECT_EQ(inside.markLayer()->getChildrenCount(), 4);
    // The tile layer is drawn as itself and also serves as the stencil, so candies show only where
    // there is a tile.
    EXPECT_EQ(inside.candyClip()->getStencil(), inside.tileLayer());
    EXPECT_EQ(inside.candyClip()->getParent(), inside.candyLayer());
    // Listed from back to front, so each layer's index is its expected z order: paper lies under
    // the candies, ice and locks over them.
    const Node* layers[] = {inside.tileLayer(),  inside.borderLayer(), inside.paperLayer(),
                            inside.candyLayer(), inside.iceLayer(),    inside.lockLayer(),
                            inside.markLayer()};
    for (int z = 0; z < 7; ++z) {
        EXPECT_EQ(layers[z]->getLocalZOrder(), z);
    }
    EXPECT_EQ(board->effectLayer->getLocalZOrder(), 8);
    EXPECT_EQ(inside.scoreLayer()->getLocalZOrder(), 9);
}

TEST_F(BoardTest, CandiesAreDrawnClippedToTheTiles) {
    TestLevel given;
    given.height = 2;
    given.width = 2;
    given.candies = {{401, 0}, {0, 1000}};
    const HeadlessRenderer& frame = drawFrame(build(given));
    using Op = HeadlessRenderer::Op;
    std::vector<Op> ops;
    int clippedQuads = 0;
    for (const auto& command : frame.getCommands()) {
        // Runs of the same operation are folded into one entry, so the expected order does not
        // depend on how many draw calls a stage takes.
        if (ops.empty() || ops.back() != command.op) {
            ops.push_back(command.op);
        }
        // The last entry is this draw, so the one before it tells whether the stencil test was in
        // force. Draws folded into that entry pass the same check and are added too.
        if (command.op == Op::DrawQuads && ops.size() >= 2 &&
            ops[ops.size() - 2] == Op::StencilTest) {
            clippedQuads += command.quadCount;
        }
    }
    // Tiles and borders, the tiles as stencil, the candies, the stencil erased, then the covers.
    const std::vector<Op> expected = {Op::DrawQuads,   Op::StencilWrite, Op::DrawQuads,
                                      Op::StencilTest, Op::DrawQuads,    Op::StencilErase,
                                      Op::DrawQuads,   Op::StencilEnd,   Op::DrawQuads};
    EXPECT_EQ(ops, expected);
    EXPECT_EQ(clippedQuads, 4) << "one quad per candy";
}

// Covers are listed as paper, ice, lock, and coverCount adds the ice level to one for a lock,
// while paper adds nothing. So 1200 gives ice of level 2 and a lock, a count of 3, and 1799 gives
// paper, ice of level 1 and a lock, a count of 2. The candy itself is in the last two digits.
TEST_F(BoardTest, CandyCodesLayTheirCovers) {
    struct Case {
        int code;
        std::vector<int> covers;
        int iceLevel, coverCount;
    };
    const Case cases[] = {
        {1, {}, 0, 0},     {401, {88, 85}, 1, 1}, {1200, {86, 87}, 2, 3},
        {600, {89}, 0, 0}, {1000, {87}, 0, 1},    {1799, {89, 85, 87}, 1, 2},
    };
    for (const Case& c : cases) {
        TestLevel given;
        given.height = given.width = 1;
        given.candies = {{c.code}};
        Board* board = build(given);
        const BoardInternals inside(*board);
        const Cell& cell = board->cells[0][0];
        EXPECT_EQ(cell.iceLevel, c.iceLevel) << c.code;
        EXPECT_EQ(cell.coverCount, c.coverCount) << c.code;
        ASSERT_EQ(cell.covers.size(), c.covers.size()) << c.code;
        for (size_t i = 0; i < c.covers.size(); ++i) {
            const CandySprite* cover = cell.covers[i];
            EXPECT_EQ(cover->type, c.covers[i]) << c.code;
            EXPECT_EQ(cover->cell, &cell);
            EXPECT_EQ(cover->getPosition(), board->getCellPosition(0, 0));
            // Types from 88 up are paper, 87 is the lock and the rest are ice.
            const Node* layer = c.covers[i] >= 88   ? inside.paperLayer()
                                : c.covers[i] == 87 ? inside.lockLayer()
                                                    : inside.iceLayer();
            EXPECT_EQ(cover->getParent(), layer) << c.covers[i];
            EXPECT_FLOAT_EQ(cover->getScale(),
                            board->boardScale * (c.covers[i] >= 88 ? 0.85f : 0.95f));
        }
    }
}

// Both hole cells carry codes that would lay covers on a playable cell (1401 paper, ice and a
// lock; 1200 ice and a lock). The hole must win, in the cell's list as well as in the layers.
TEST_F(BoardTest, HolesCarryNoCovers) {
    TestLevel given;
    given.height = 1;
    given.width = 3;
    given.cells = {{1, 2, 0}};
    given.candies = {{1401, 1200, 0}};
    Board* board = build(given);
    const BoardInternals inside(*board);
    for (int col = 0; col < 2; ++col) {
        EXPECT_TRUE(board->cells[0][col].covers.empty()) << col;
    }
    const Node* coverLayers[] = {inside.paperLayer(), inside.iceLayer(), inside.lockLayer()};
    for (const Node* layer : coverLayers) {
        EXPECT_EQ(layer->getChildrenCount(), 0);
    }
}

TEST_F(BoardTest, EveryShippedLevelFillsItsPlayableCells) {
    rapidjson::Document file;
    file.Parse(FileUtils::getInstance()->getStringFromFile("levels/levels.json").c_str());
    ASSERT_FALSE(file.HasParseError());
    const rapidjson::Value& levels = file["levels"];
    ASSERT_GT(levels.Size(), 0u);
    for (rapidjson::SizeType index = 0; index < levels.Size(); ++index) {
        level = std::make_unique<Level>();
        // Levels are numbered from 1, while the JSON array counts from 0.
        ASSERT_TRUE(level->init(static_cast<int>(index) + 1, levels[index]));
        Board* board = Board::createWithLevel(level.get());
        ASSERT_NE(board, nullptr) << "level " << index + 1;
        for (int row = 0; row < board->rows; ++row) {
            for (int col = 0; col < board->cols; ++col) {
                // A playable cell may stay empty only where the level file says so; a null candy
                // elsewhere would mean that an identifier in the file has no sprite.
                const bool filled = !board->cells[row][col].isHole &&
                                    level->cells[row][col].candyId != kCandyCodeEmptyCell;
                EXPECT_EQ(board->candies[row][col] != nullptr, filled)
                    << "level " << index + 1 << " cell " << row << ", " << col;
            }
        }
        // Lets this board go while its level still exists, before the next round replaces the
        // level.
        AutoreleasePool::getInstance()->clear();
    }
}

// True when three equal colours stand in a line of which the level file fixed not every candy.
bool hasLineWithARandomCandy(const Board& board, const Level& level) {
    // Empty cells and candies without a colour both give 0, which the scan skips, so they cannot
    // form a line.
    auto colour = [&board](int row, int col) {
        const CandySprite* candy = board.candies[row][col];
        return candy != nullptr ? candyColor(candy->type) : 0;
    };
    auto random = [&level](int row, int col) { return level.cells[row][col].candyId == 0; };
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            const int c = colour(row, col);
            if (c == 0) {
                continue;
            }
            // Looking right and down from each cell is enough: every line is met at its first
            // candy, and a longer one contains a line of three. A line made of file candies alone
            // is allowed to stand.
            if (col + 2 < board.cols && colour(row, col + 1) == c && colour(row, col + 2) == c &&
                (random(row, col) || random(row, col + 1) || random(row, col + 2))) {
                return true;
            }
            if (row + 2 < board.rows && colour(row + 1, col) == c && colour(row + 2, col) == c &&
                (random(row, col) || random(row + 1, col) || random(row + 2, col))) {
                return true;
            }
        }
    }
    return false;
}

// The board must look ahead as well as back. In row 0 the random (0, 1) is followed by two fixed
// 1s, so checking only the neighbours already placed would let it become a 1 and complete a line.
// Rows given short, or not at all, are still filled with candies.
TEST_F(BoardTest, RandomCandiesNeverCompleteALine) {
    TestLevel given;
    given.height = given.width = 9;
    given.colorBits = 0x7;  // three colours: lines are likely unless avoided
    // Fixed candies ahead of random ones, and a fixed line of three that stays.
    given.candies = {{0, 0, 1, 1},
                     {0, 2, 0, 2, 0, 3, 3},
                     {0, 0, 2},
                     {0, 0, 2, 0, 0, 0, 1},
                     {1, 1, 1, 0, 0, 0, 1}};
    int placed = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Math::seed(seed);
        Board* board = build(given);
        EXPECT_FALSE(hasLineWithARandomCandy(*board, *level)) << "seed " << seed;
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                const CandySprite* candy = board->candies[row][col];
                ASSERT_NE(candy, nullptr);
                EXPECT_TRUE(candyColor(candy->type) >= 1 && candyColor(candy->type) <= 3);
                EXPECT_EQ(candy->cell, &board->cells[row][col]);
                EXPECT_EQ(candy->board, board);
                EXPECT_EQ(candy->getParent(), BoardInternals(*board).candyClip());
                EXPECT_EQ(candy->getPosition(), board->getCellPosition(row, col));
                EXPECT_FLOAT_EQ(candy->getScale(), board->candyScale);
                ++placed;
            }
        }
        // 9 * 9 children exactly: a colour that was tried and rejected leaves no sprite behind.
        EXPECT_EQ(BoardInternals(*board).candyClip()->getChildrenCount(), 81);
        EXPECT_EQ(board->candies[4][0]->type, 1) << "a fixed line stays";
        AutoreleasePool::getInstance()->clear();
    }
    // 3240 in all, which shows that the checks inside the loops ran for every seed.
    EXPECT_EQ(placed, 40 * 81);
}

TEST_F(BoardTest, ARandomCandyBetweenFixedOnesAvoidsEveryLine) {
    struct Case {
        std::vector<std::vector<int>> candies;
        IntVec2 cell;
        std::vector<int> avoided;
    };
    // The random cell is tried at the middle and at the end of a line, then where several lines
    // meet. In the last case (2, 2) has 3s above, 2s to the left, 4s to the right and 5s below, so
    // all four colours are out.
    const Case cases[] = {
        {{{2, 0, 2}}, {0, 1}, {2}},
        {{{0, 2, 2}}, {0, 0}, {2}},
        {{{0}, {3}, {3}}, {0, 0}, {3}},
        {{{4, 4, 0, 5, 5}}, {0, 2}, {4, 5}},
        {{{0, 0, 1, 0, 0}, {4, 4, 0, 5, 5}, {0, 0, 1, 0, 0}}, {1, 2}, {1, 4, 5}},
        {{{6, 6, 3, 0, 0}, {0, 0, 3, 0, 0}, {2, 2, 0, 4, 4}, {0, 0, 5}, {0, 0, 5}},
         {2, 2},
         {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        TestLevel given;
        given.height = static_cast<int>(c.candies.size());
        given.width = static_cast<int>(c.candies[0].size());
        given.candies = c.candies;
        // One draw could miss the forbidden colours by luck; thirty seeds make that unlikely.
        for (unsigned seed = 1; seed <= 30; ++seed) {
            Math::seed(seed);
            Board* board = build(given);
            const int colour = candyColor(board->candies[c.cell.row][c.cell.col]->type);
            for (int avoided : c.avoided) {
                EXPECT_NE(colour, avoided)
                    << "cell " << c.cell.row << ", " << c.cell.col << " seed " << seed;
            }
            AutoreleasePool::getInstance()->clear();
        }
    }
}

TEST_F(BoardTest, FixedCandiesStayAndRandomOnesAvoidThem) {
    TestLevel given;
    given.height = 3;
    given.width = 4;
    // A fixed line of three stays; the random (0, 3) and (2, 2) are never 2 or 5.
    given.candies = {{2, 2, 2, 0}, {5, 99, 71, 81}, {5, 0, 0, 0}};
    given.cells = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 2, 0, 0}};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Math::seed(seed);
        Board* board = build(given);
        auto type = [board](int row, int col) {
            // -1 stands for a cell without a candy, so that the checks below need no null test of
            // their own.
            return board->candies[row][col] ? board->candies[row][col]->type : -1;
        };
        EXPECT_EQ(type(0, 0), 2);
        EXPECT_EQ(type(0, 2), 2);
        EXPECT_NE(candyColor(type(0, 3)), 2) << "seed " << seed;
        EXPECT_EQ(type(1, 1), -1) << "99 leaves the cell empty";
        EXPECT_EQ(type(1, 2), 71);
        EXPECT_EQ(type(1, 3), 81);
        EXPECT_EQ(type(2, 1), -1) << "a hole gets no candy";
        // A cell left to chance may also receive a moving cake, which has no place among the
        // coloured candies.
        EXPECT_TRUE(isColoredCandy(type(2, 2)) || type(2, 2) == kCandyMovingCake);
        AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(BoardTest, ADropPlacedByTheFileIsOneLessToCome) {
    TestLevel given;
    given.height = 2;
    given.width = 2;
    given.targets = {{kCandyDrop1, 3}};
    given.candies = {{kCandyDrop1, 0}, {0, 0}};
    // Built here rather than through build(), because the number of pending drops has to be read
    // before the board is created: creating it changes the level.
    level = given.build();
    ASSERT_NE(level, nullptr);
    const int pending = level->pendingDrops.count;
    Board* board = Board::createWithLevel(level.get());
    EXPECT_EQ(board->candies[0][0]->type, kCandyDrop1);
    EXPECT_EQ(level->pendingDrops.count, pending - 1);
    EXPECT_EQ(level->dropAllowance, 0);
}

TEST_F(BoardTest, TimeBombsAndPigsGetARandomColourAndBombsTheirCountdown) {
    TestLevel given;
    given.height = 1;
    given.width = 3;
    given.colorBits = 0x30;  // colours 5 and 6 only
    // The countdown sits above the ten thousands: 120043 is a time of 12 with candy 43. The final
    // 3 is not among the level's colours and must be kept all the same.
    given.candies = {{12 * 10000 + 43, 52, 3}};
    Board* board = build(given);
    auto* bomb = dynamic_cast<TimebombCandySprite*>(board->candies[0][0]);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(candyKind(bomb->type), kCandyTimeBombBase);
    // The level offers only 5 and 6, so a colour of at least 5 cannot have come from the 3 in 43.
    EXPECT_GE(candyColor(bomb->type), 5) << "colour from the level, not the file";
    EXPECT_EQ(bomb->time, 12);
    EXPECT_EQ(bomb->timeLabel->getString(), "12");
    const CandySprite* pig = board->candies[0][1];
    EXPECT_EQ(candyKind(pig->type), kCandyPigBase);
    EXPECT_GE(candyColor(pig->type), 5);
    EXPECT_EQ(board->candies[0][2]->type, 3) << "a fixed colour stays";
}

TEST_F(BoardTest, AnIdentifierWithoutASpriteLeavesTheCellEmpty) {
    TestLevel given;
    given.height = 1;
    given.width = 4;
    given.candies = {{7, 82, 95, 1}};
    Board* board = build(given);
    ASSERT_NE(board, nullptr);
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(board->candies[0][col], nullptr) << col;
    }
    EXPECT_EQ(board->candies[0][3]->type, 1);
    // One child, the valid candy: the refused identifiers left nothing in the clip.
    EXPECT_EQ(BoardInternals(*board).candyClip()->getChildrenCount(), 1);
}

TEST_F(BoardTest, DestroyingTheBoardGivesItsSpritesBackToTheirPools) {
    TestLevel given;
    given.height = 2;
    given.width = 3;
    given.candies = {{1, 2, 71}, {1401, 99, 72}};
    Board* board = build(given);
    board->retain();
    // Drops the pool's hold on the board. The test's own reference keeps it alive, so at this
    // point no candy may have gone back yet.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(pooledCandies(), 0);
    board->release();
    struct Pool {
        int pool, count;
    };
    // Three ordinary candies, a colour bomb, a moving cake, paper, ice and a lock.
    const Pool pools[] = {{4, 3}, {10, 1}, {11, 1}, {1, 1}, {3, 1}, {2, 1}};
    for (const Pool& p : pools) {
        EXPECT_EQ(spawn->getCandyPool(p.pool)->count, p.count) << "pool " << p.pool;
    }
    // Ordinary candies 1, 2 and the 1 within 1401, then 71 and 72, then the paper, ice and lock of
    // 1401: 3 + 2 + 3 = 8. The 99 places nothing. The total also rules out sprites in pools not
    // listed above.
    EXPECT_EQ(pooledCandies(), 8);
    for (int pool = 0; pool < SpawnManager::kCandyPoolCount; ++pool) {
        for (CandySprite* candy : *spawn->getCandyPool(pool)) {
            // A higher count would mean that something still refers to a sprite that the factory
            // may hand out again.
            EXPECT_EQ(candy->getReferenceCount(), 1u) << "only the pool holds it";
            EXPECT_EQ(candy->getParent(), nullptr);
        }
    }
}

}  // namespace
}  // namespace qz
