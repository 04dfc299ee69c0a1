/*
 * Checks the border pieces drawn around playable cells, first for single positions with their
 * exact order and offsets, then for all 512 hole patterns of a 3 x 3 board. levelOf() turns text
 * rows into a level, borderAt() makes the border of one position from it, and shapeOf() reads back
 * which picture a child shows. The last test translates each piece into a feature at board
 * coordinates and compares the sorted list with the one Outline derives from the holes alone. The
 * sheets have to be loaded first, since pictures are recognised by their cached frames.
 */
#include "board/CellBorder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/MyCCBIHelper.h"
#include "engine/RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

const std::string kFolder = "res/pic/ig_tile/";

// What each border picture shows, in half cells from the frame's centre (y up), as the sheet
// draws it: a side line ('H' horizontal, 'V' vertical) by its middle, a join across a grid
// corner ('h', 'v') by that corner, or an arc at a grid corner rounding the cell towards (dx, dy).
struct Shape {
    const char* frame;
    char kind;
    int x, y, dx, dy;
};

// Cell corners lie at odd coordinates, and tile_1 at (0, 1) is the top side. Two pictures can give
// the same arc: tile_2048 moved by (-99, 99) has its corner at (1 - 2, -1 + 2) = (-1, 1), which is
// where tile_256 has it unmoved.
const Shape kShapes[] = {
    {"tile_1.png", 'H', 0, 1, 0, 0},       {"tile_4.png", 'H', 0, -1, 0, 0},
    {"tile_16.png", 'V', -1, 0, 0, 0},     {"tile_64.png", 'V', 1, 0, 0, 0},
    {"tile_768.png", 'h', -1, 1, 0, 0},    {"tile_49152.png", 'h', 1, -1, 0, 0},
    {"tile_12288.png", 'v', -1, -1, 0, 0}, {"tile_3072.png", 'v', 1, 1, 0, 0},
    {"tile_256.png", 'C', -1, 1, 1, -1},   {"tile_4096.png", 'C', -1, -1, 1, 1},
    {"tile_16384.png", 'C', 1, -1, -1, 1}, {"tile_1024.png", 'C', 1, 1, -1, -1},
    {"tile_2048.png", 'C', 1, -1, 1, -1},  {"tile_32768.png", 'C', 1, 1, 1, 1},
    {"tile_8192.png", 'C', -1, 1, -1, 1},  {"tile_512.png", 'C', -1, -1, -1, -1},
};

struct Piece {
    std::string frame;  // without the folder
    float x;
    float y;
    bool operator==(const Piece& other) const {
        return frame == other.frame && x == other.x && y == other.y;
    }
};

// GoogleTest finds this function through the argument's type and uses it to print the pieces of a
// failed comparison.
void PrintTo(const Piece& piece, std::ostream* out) {
    *out << piece.frame << " at (" << piece.x << ", " << piece.y << ")";
}

// '#' is a hole, anything else a playable cell; rows from the top.
std::unique_ptr<Level> levelOf(const std::vector<std::string>& rows) {
    TestLevel given;
    given.height = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row, and the rows must be
    // equally long.
    given.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows) {
        given.cells.emplace_back();
        for (char c : row) {
            given.cells.back().push_back(c == '#' ? 1 : 0);
        }
    }
    return given.build();
}

// As the board makes the border of one position.
CellBorder* borderAt(const Level& level, int row, int col) {
    const CellInfo& cell = level.cells[row][col];
    const bool hasRight = col < level.width - 1;
    const bool hasBelow = row < level.height - 1;
    // At the last column or row the reference falls back to the cell itself, which keeps the index
    // in range. The arguments below then ignore it and pass an empty mask and a hole, so the
    // outside of the board counts as holes.
    const CellInfo& right = level.cells[row][hasRight ? col + 1 : col];
    const CellInfo& below = level.cells[hasBelow ? row + 1 : row][col];
    return CellBorder::createWithInfo(
        static_cast<Direction>(cell.borderMask), cell.isHole, hasRight,
        static_cast<Direction>(hasRight ? right.borderMask : 0), !hasRight || right.isHole,
        hasBelow, static_cast<Direction>(hasBelow ? below.borderMask : 0),
        !hasBelow || below.isHole);
}

// The sheets as at start-up.
class CellBorderTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The search paths belong to a shared object, so they are kept for TearDown() to restore,
        // and they must be set before the sheets are loaded from them.
        _saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(
            {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
        MyCCBIHelper::loadPlistFiles();
    }
    void TearDown() override {
        // Drops the borders made by the test while the render fixture is still up.
        AutoreleasePool::getInstance()->clear();
        FileUtils::getInstance()->setSearchPaths(_saved);
        RenderFixture::TearDown();
    }

    // The shape of a child's picture, null when it is no border picture.
    static const Shape* shapeOf(const Node* child) {
        auto* sprite = dynamic_cast<const Sprite*>(child);
        for (const Shape& shape : kShapes) {
            // Frames are compared by pointer, which relies on the cache handing out the same
            // object for a name each time.
            if (sprite != nullptr &&
                sprite->getSpriteFrame() ==
                    SpriteFrameCache::getInstance()->getSpriteFrameByName(kFolder + shape.frame)) {
                return &shape;
            }
        }
        return nullptr;
    }

    static std::vector<Piece> piecesOf(const CellBorder& border) {
        std::vector<Piece> pieces;
        for (const Node* child : border.getChildren()) {
            const Shape* shape = shapeOf(child);
            // A foreign child is listed as unknown instead of being skipped, so it makes the
            // comparison fail.
            pieces.push_back(
                {shape ? shape->frame : "unknown", child->getPosition().x, child->getPosition().y});
        }
        return pieces;
    }

  private:
    std::vector<std::string> _saved;
};

TEST_F(CellBorderTest, EveryPiecePictureIsInTheSheets) {
    for (const Shape& shape : kShapes) {
        EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName(kFolder + shape.frame),
                  nullptr)
            << shape.frame;
    }
}

TEST_F(CellBorderTest, AnUnknownPictureAddsNoPiece) {
    // A playable cell with an empty mask and no neighbour to its right or below starts without
    // pieces, so a child found later would come from the two addEdge() calls.
    CellBorder* border = CellBorder::createWithInfo(Direction::None, false, false, Direction::None,
                                                    true, false, Direction::None, true);
    border->addEdge("res/pic/ig_tile/tile_2.png", 0, 0);
    border->addEdge(nullptr, 0, 0);
    EXPECT_EQ(border->getChildrenCount(), 0);
}

struct PositionCase {
    const char* what;
    std::vector<std::string> layout;
    int row, col;
    std::vector<Piece> pieces;  // in the order they are added
};

TEST_F(CellBorderTest, PiecesOfOnePosition) {
    const std::vector<Piece> allOuterCorners = {{"tile_256.png", 0, 0},
                                                {"tile_4096.png", 0, 0},
                                                {"tile_16384.png", 0, 0},
                                                {"tile_1024.png", 0, 0}};
    auto with = [](std::vector<Piece> first, const std::vector<Piece>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    // A position draws its own upper and left lines. Lower and right ones are added only in the
    // last row and column, because elsewhere the next position draws them as its upper or left
    // line. A shift of 99 is one cell: tile_768 joins at its upper left corner, so at (99, 0) it
    // lands on the upper right one.
    const PositionCase cases[] = {
        {"lone playable cell in the top-left corner leaves its lower and right lines to the holes",
         {".##", "###", "###"},
         0,
         0,
         with({{"tile_1.png", 0, 0}, {"tile_16.png", 0, 0}}, allOuterCorners)},
        {"lone playable cell in the bottom-right corner draws all four sides",
         {"###", "###", "##."},
         2,
         2,
         with({{"tile_1.png", 0, 0},
               {"tile_16.png", 0, 0},
               {"tile_4.png", 0, 0},
               {"tile_64.png", 0, 0}},
              allOuterCorners)},
        {"playable cell between a hole above and a hole to the left",
         {".#.", "#..", "..."},
         1,
         1,
         {{"tile_1.png", 0, 0}, {"tile_16.png", 0, 0}, {"tile_256.png", 0, 0}}},
        {"hole surrounded by playable cells rounds its corners from the diagonal neighbours",
         {"...", ".#.", "..."},
         1,
         1,
         {{"tile_1.png", 0, 0},
          {"tile_16.png", 0, 0},
          {"tile_2048.png", -99, 99},
          {"tile_32768.png", -99, -99},
          {"tile_8192.png", 99, -99},
          {"tile_512.png", 99, 99}}},
        {"top and left edges join the next playable cell's",
         {"...", "...", "..."},
         0,
         0,
         {{"tile_1.png", 0, 0},
          {"tile_768.png", 99, 0},
          {"tile_16.png", 0, 0},
          {"tile_12288.png", 0, 0},
          {"tile_256.png", 0, 0}}},
        {"last row draws its lower edge and joins it to the right",
         {"...", "...", "..."},
         2,
         1,
         {{"tile_4.png", 0, 0}, {"tile_49152.png", 0, 0}}},
        {"last column draws its right edge and joins it downwards",
         {"...", "...", "..."},
         1,
         2,
         {{"tile_64.png", 0, 0}, {"tile_3072.png", 0, -99}}},
        {"last cell of the board closes its lower and right edges",
         {"...", "...", "..."},
         2,
         2,
         {{"tile_4.png", 0, 0}, {"tile_64.png", 0, 0}, {"tile_16384.png", 0, 0}}},
        {"a row of holes joins its upper lines, the playable row below draws the lower ones",
         {"...", "###", "..."},
         1,
         0,
         {{"tile_1.png", 0, 0}, {"tile_768.png", 99, 0}}},
        {"lines of the other kind meeting at a corner are not joined",
         {".#.", "#.#", ".#."},
         1,
         1,
         with({{"tile_1.png", 0, 0}, {"tile_16.png", 0, 0}}, allOuterCorners)},
    };
    for (const PositionCase& c : cases) {
        std::unique_ptr<Level> level = levelOf(c.layout);
        ASSERT_NE(level, nullptr) << c.what;
        EXPECT_EQ(piecesOf(*borderAt(*level, c.row, c.col)), c.pieces) << c.what;
    }
}

// What a player sees of a 3 x 3 board's borders, in half cells from the centre of cell (0, 0).
class Outline {
  public:
    // Bit row * 3 + col of the pattern marks a hole, so 16 is a board with only its centre
    // missing.
    explicit Outline(int pattern) : _pattern(pattern) {}

    bool playable(int row, int col) const {
        // The bounds are tested first, so the shift is never negative, and positions outside the
        // board count as not playable.
        return row >= 0 && row < 3 && col >= 0 && col < 3 && !(_pattern >> (row * 3 + col) & 1);
    }
    std::vector<std::string> layout() const {
        std::vector<std::string> rows(3, "...");
        for (int i = 0; i < 9; ++i) {
            rows[i / 3][i % 3] = playable(i / 3, i % 3) ? '.' : '#';
        }
        return rows;
    }

    // Every line once; a join where a line runs straight on across a grid corner; an arc in
    // each cell whose two sides at a grid corner are both lines.
    std::vector<std::string> expected() const {
        std::vector<std::string> out;
        // The loops run up to 3 because three cells have four grid lines. For r = 0 the horizontal
        // line is the top of the first row, with its middle at y = 1 - 2 * 0 = 1.
        for (int r = 0; r <= 3; ++r) {
            for (int c = 0; c <= 3; ++c) {
                if (c < 3 && line(r - 1, c, r, c)) {
                    out.push_back(feature('H', 2 * c, 1 - 2 * r));
                }
                if (r < 3 && line(r, c - 1, r, c)) {
                    out.push_back(feature('V', 2 * c - 1, -2 * r));
                }
                addCorner(r, c, &out);
            }
        }
        // A sorted list, unlike a set, still shows a line that is drawn twice.
        std::sort(out.begin(), out.end());
        return out;
    }

    static std::string feature(char kind, int x, int y, int dx = 0, int dy = 0) {
        return std::string(1, kind) + " (" + std::to_string(x) + "," + std::to_string(y) + ")" +
               (kind == 'C' ? " to (" + std::to_string(dx) + "," + std::to_string(dy) + ")" : "");
    }

  private:
    bool line(int r0, int c0, int r1, int c1) const { return playable(r0, c0) != playable(r1, c1); }
    // The grid corner at the top-left of cell (r, c).
    void addCorner(int r, int c, std::vector<std::string>* out) const {
        // These are the four lines that can meet at the corner, named by the side they leave to.
        // Going once round the four cells, playability changes an even number of times, so 0, 2 or
        // 4 of them are present and a line never just ends.
        const bool left = line(r - 1, c - 1, r, c - 1);
        const bool right = line(r - 1, c, r, c);
        const bool up = line(r - 1, c - 1, r - 1, c);
        const bool down = line(r, c - 1, r, c);
        const int x = 2 * c - 1;
        const int y = 1 - 2 * r;
        if (left && right && !up && !down) {
            out->push_back(feature('h', x, y));
        }
        if (up && down && !left && !right) {
            out->push_back(feature('v', x, y));
        }
        struct Quadrant {
            int row, col;
            bool sides;
            int dx, dy;
        };
        const Quadrant quadrants[] = {{r - 1, c - 1, left && up, -1, 1},
                                      {r - 1, c, right && up, 1, 1},
                                      {r, c - 1, left && down, -1, -1},
                                      {r, c, right && down, 1, -1}};
        // With four lines, as in a checkerboard, all four cells qualify for an arc and neither
        // join above applies. Cells outside the board are left out.
        for (const Quadrant& q : quadrants) {
            if (q.sides && q.row >= 0 && q.row < 3 && q.col >= 0 && q.col < 3) {
                out->push_back(feature('C', x, y, q.dx, q.dy));
            }
        }
    }

    int _pattern;
};

TEST_F(CellBorderTest, EveryBoardOutlineIsDrawnOnceWithoutGaps) {
    for (int pattern = 0; pattern < 512; ++pattern) {
        const Outline outline(pattern);
        std::unique_ptr<Level> level = levelOf(outline.layout());
        ASSERT_NE(level, nullptr) << pattern;
        std::vector<std::string> drawn;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                for (const Node* child : borderAt(*level, r, c)->getChildren()) {
                    const Shape* shape = shapeOf(child);
                    ASSERT_NE(shape, nullptr) << pattern;
                    // Offsets become half cells, as 49.5 is half of a 99 wide cell. For tile_768
                    // at (99, 0) in cell (0, 0) this gives x = 0 + 2 - 1 = 1 and, below, y = 0 + 0
                    // + 1 = 1.
                    const int x = 2 * c +
                                  static_cast<int>(std::lround(child->getPosition().x / 49.5f)) +
                                  shape->x;
                    const int y = -2 * r +
                                  static_cast<int>(std::lround(child->getPosition().y / 49.5f)) +
                                  shape->y;
                    drawn.push_back(Outline::feature(shape->kind, x, y, shape->dx, shape->dy));
                }
            }
        }
        // Each pattern makes nine borders. They are dropped here, after their children have been
        // read, so they do not pile up over 512 rounds.
        AutoreleasePool::getInstance()->clear();
        std::sort(drawn.begin(), drawn.end());
        const std::vector<std::string> rows = outline.layout();
        EXPECT_EQ(drawn, outline.expected()) << rows[0] << "/" << rows[1] << "/" << rows[2];
    }
}

}  // namespace
}  // namespace qz
