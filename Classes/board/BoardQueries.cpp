/*
 * Reads the candy grid for other code: it gathers candies by area or by predicate, and works out
 * what lies above or beside a candy. The area searches pass each position through addAliveCandyAt,
 * which rejects cells off the board, so their loops may overshoot the edges. The predicate
 * searches end in one row scan that asks only that a candy is alive and matches. Results are
 * appended to the caller's list without clearing it, so one list can collect several searches.
 */
#include "board/Board.h"

#include <algorithm>
#include <cstdlib>

#include "board/CandySprite.h"

namespace {

struct Offset {
    int row;
    int col;
};

// Every cell within two steps, nearest first.
constexpr Offset kDiamond[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1},
                               {1, -1}, {1, 1}, {0, -2}, {0, 2}, {-2, 0},  {2, 0}};
constexpr Offset kSquare[] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                              {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int kBigCrossReach = 3;

bool isAlive(const CandySprite* candy) {
    return candy != nullptr && !candy->dead;
}

// N is deduced from the table, so the loop fits either one. Duplicates are allowed: a candy
// already in the list is added and counted again.
template <std::size_t N>
int addOffsets(Board& board, int row, int col, const Offset (&offsets)[N],
               List<CandySprite*>& list) {
    int added = 0;
    for (const Offset& offset : offsets) {
        added += board.addAliveCandyAt(row + offset.row, col + offset.col, list, false) ? 1 : 0;
    }
    return added;
}

// Chocolate spreads only to candies that pass this test, so it never converts a time bomb or a
// pig.
bool isNeighbourKind(int type) {
    return (isColoredCandy(type) || type == kCandyColorBomb) && !isTimeBombCandy(type) &&
           !isPigCandy(type);
}

}  // namespace

// Only a candy that can explode and is at rest qualifies. With `unique` set, one already in the
// list is refused and counts as not added.
bool Board::addAliveCandyAt(int row, int col, List<CandySprite*>& list, bool unique) {
    if (row < 0 || row >= rows || col < 0 || col >= cols) {
        return false;
    }
    CandySprite* candy = candies[row][col];
    if (!isAlive(candy) || !candy->isExplodable() || candy->isMoving() ||
        (unique && list.contains(candy))) {
        return false;
    }
    list.add(candy);
    return true;
}

int Board::getAliveCandies(const std::function<bool(CandyAndTargetID)>& predicate,
                           List<CandySprite*>& list) {
    return getAliveCandies2([&predicate](CandySprite* candy) { return predicate(candy->type); },
                            list);
}

int Board::getAliveCandies(CandyAndTargetID id, List<CandySprite*>& list) {
    return getAliveCandies2([id](CandySprite* candy) { return candy->type == id; }, list);
}

int Board::getAliveCandies2(const std::function<bool(CandySprite*)>& predicate,
                            List<CandySprite*>& list) {
    // The list may hold earlier results, so the return value is its growth: 4 on entry and 7 at
    // the end gives 3.
    const int before = list.count;
    for (int row = 0; row < rows; ++row) {
        getAliveCandiesAtRow(row, predicate, list);
    }
    return list.count - before;
}

int Board::getAliveCandiesAtRow(int row, int col, List<CandySprite*>& list, bool includeCentre) {
    int added = includeCentre && addAliveCandyAt(row, col, list, false) ? 1 : 0;
    // The longer side sets the reach: with 9 columns and col 2 it is max(2, 6) = 6, and the left
    // side adds nothing from i = 3 on. Going outward keeps the list ordered nearest first.
    const int reach = std::max(col, cols - col - 1);
    for (int i = 1; i <= reach; ++i) {
        added += addAliveCandyAt(row, col - i, list, false) ? 1 : 0;
        added += addAliveCandyAt(row, col + i, list, false) ? 1 : 0;
    }
    return added;
}

// Unlike addAliveCandyAt, this also takes candies that are moving or cannot explode, unless the
// predicate refuses them.
void Board::getAliveCandiesAtRow(int row, const std::function<bool(CandySprite*)>& predicate,
                                 List<CandySprite*>& list) {
    if (row < 0 || row >= rows) {
        return;
    }
    for (int col = 0; col < cols; ++col) {
        CandySprite* candy = candies[row][col];
        if (isAlive(candy) && predicate(candy)) {
            list.add(candy);
        }
    }
}

int Board::getAliveCandiesAtCol(int row, int col, List<CandySprite*>& list, bool includeCentre) {
    int added = includeCentre && addAliveCandyAt(row, col, list, false) ? 1 : 0;
    const int reach = std::max(row, rows - row - 1);
    for (int i = 1; i <= reach; ++i) {
        added += addAliveCandyAt(row - i, col, list, false) ? 1 : 0;
        added += addAliveCandyAt(row + i, col, list, false) ? 1 : 0;
    }
    return added;
}

// The flag picks the whole shape, not just the middle cell: true takes the 3 by 3 square, false
// the twelve cells within two steps.
int Board::getAliveCandiesAtCross(int row, int col, List<CandySprite*>& list, bool includeCentre) {
    return includeCentre ? addOffsets(*this, row, col, kSquare, list)
                         : addOffsets(*this, row, col, kDiamond, list);
}

int Board::getAliveCandiesAtBigCross(int row1, int col1, int row2, int col2,
                                     List<CandySprite*>& list) {
    const int top = std::min(row1, row2);
    const int bottom = std::max(row1, row2);
    const int left = std::min(col1, col2);
    const int right = std::max(col1, col2);
    int added = 0;
    // Ring by ring around the pair, each ring row by row from the top.
    for (int ring = 1; ring <= kBigCrossReach; ++ring) {
        for (int row = top - ring; row <= bottom + ring; ++row) {
            for (int col = left - ring; col <= right + ring; ++col) {
                // Steps to the nearer of the two corners, which for adjacent cells are the pair
                // itself. With the pair at (4,4) and (4,5), cell (4,7) gives min(3, 2) = 2 and
                // joins in ring 2. A cell has one distance, so it is added at most once, and the
                // pair, at distance 0, is left out.
                const int distance = std::min(std::abs(row - top) + std::abs(col - left),
                                              std::abs(row - bottom) + std::abs(col - right));
                if (distance == ring) {
                    added += addAliveCandyAt(row, col, list, false) ? 1 : 0;
                }
            }
        }
    }
    return added;
}

// A null result has two meanings, told apart by atTop: true means nothing lies between the candy
// and the top, false means the way is blocked or the candy has no cell.
CandySprite* Board::getJustTopCandy(CandySprite* candy, bool& atTop) {
    atTop = false;
    if (candy == nullptr || candy->cell == nullptr) {
        return nullptr;
    }
    const Cell* start = candy->cell;
    if (start->dropEnter) {
        atTop = true;
        return nullptr;
    }
    if (start->portalExitId > 0 && start->portalPartner != nullptr) {
        start = start->portalPartner;
    }
    for (int row = start->row - 1; row >= 0; --row) {
        const Cell& above = cells[row][start->col];
        if (above.isHole) {
            // A pass-through hole is skipped, so the candy returned may sit more than one row
            // higher. Any other hole blocks the way.
            if (above.passThrough) {
                continue;
            }
            return nullptr;
        }
        CandySprite* falling = candies[row][start->col];
        // The first cell that is not a hole decides; a covered, empty or immovable one ends the
        // search with atTop still false.
        return above.coverCount == 0 && falling != nullptr && falling->isMovable() ? falling
                                                                                   : nullptr;
    }
    atTop = true;
    return nullptr;
}

void Board::getNeighborCandies(List<CandySprite*>& from, List<CandySprite*>& out) {
    for (CandySprite* source : from) {
        if (source == nullptr || source->cell == nullptr) {
            continue;
        }
        const Cell* cell = source->cell;
        for (const Cell* neighbour : {cell->up, cell->left, cell->down, cell->right}) {
            if (neighbour == nullptr || neighbour->isHole || neighbour->coverCount > 0) {
                continue;
            }
            CandySprite* candy = candies[neighbour->row][neighbour->col];
            // Two sources can share a neighbour; checking `out` keeps it from being listed twice
            // and so from being twice as likely in a random pick.
            if (candy != nullptr && !from.contains(candy) && !out.contains(candy) &&
                isNeighbourKind(candy->type)) {
                out.add(candy);
            }
        }
    }
}

// The candy must not be null, but one without a cell is simply no target. Any ice on the cell also
// rules it out.
bool Board::isLightningTarget(CandySprite* candy, int colour) {
    return candy->isExplodable() && !candy->isMoving() && candyColor(candy->type) == colour &&
           !isPigCandy(candy->type) && candy->cell != nullptr && candy->cell->iceLevel == 0;
}
