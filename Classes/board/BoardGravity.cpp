#include <algorithm>
#include <cstdio>
#include <iterator>

#include "board/Board.h"
#include "board/CandyPath.h"
#include "board/CandySource.h"
#include "board/CandySprite.h"
#include "level/Level.h"

int g_boardMap[90];

namespace {

enum MapValue { Blocked = -2, PassThroughHole = -1, Empty = 0, Movable = 1 };

int& mapAt(int row, int col) {
    return g_boardMap[row * Board::kMaxCols + col];
}

int mapValueOf(const Cell& cell) {
    if (cell.isHole) {
        return cell.passThrough ? PassThroughHole : Blocked;
    }
    if (cell.coverCount > 0) {
        return Blocked;
    }
    CandySprite* candy = cell.getCandy();
    if (candy == nullptr) {
        return Empty;
    }
    return candy->isMovable() ? Movable : Blocked;
}

CandySprite* takePlannedCandy(Board& board, int row, int col) {
    Cell& cell = board.cells[row][col];
    CandySprite* candy = cell.plannedCandy;
    cell.plannedCandy = nullptr;
    mapAt(row, col) = Empty;
    return candy;
}

// One copy per row: a diagonal search only recurses upwards, so the rows in use never clash,
// and the copies keep their room from one drop to the next.
CandyPath& branchPath(int row) {
    static thread_local CandyPath copies[Board::kMaxRows];
    return copies[row];
}

// After the straight fall, in order: from above, from up-left, from up-right.
struct Branch {
    CandyPath::StepType step;
    int colOffset;
};
constexpr Branch kBranches[] = {
    {CandyPath::Fall, 0}, {CandyPath::DownRight, -1}, {CandyPath::DownLeft, 1}};

using DropQuery = CandySprite* (Board::*)(int, int, CandyPath*);

// More passes than a grid needs: a sweep from the bottom fills whole columns at once, and a
// portal costs an extra pass only when its entrance lies below its exit. Only portals that send
// candies round in a circle get here; the capped plan then plays for a few seconds at most.
constexpr int kMaxPasses = 2 * Board::kMaxRows;
// A straight fall meets each portal exit at most once unless the portals form a circle.
constexpr int kMaxPortalJumps = Board::kMaxRows * Board::kMaxCols / 2;

// Passes until one fills nothing; false when the cap was hit.
bool simulateUntilFull(Board& board, int (Board::*pass)()) {
    for (int passes = 0; passes < kMaxPasses; ++passes) {
        if ((board.*pass)() == 0) {
            return true;
        }
    }
    return false;
}

// Candies would circle for ever: the board plays on as if the cells had no portals.
void unlinkPortals(Board& board) {
    std::fprintf(stderr,
                 "Board: level %d: its portals send candies round in a circle (an exit above "
                 "its own entrance); the board plays on without portals. Fix the level's "
                 "portal cells.\n",
                 board.level->number);
    for (auto& row : board.cells) {
        for (Cell& cell : row) {
            cell.portalPartner = nullptr;
        }
    }
}

int simulatePass(Board& board, CandyPath*& scratch, DropQuery query) {
    int filled = 0;
    for (int row = board.rows - 1; row >= 0; --row) {
        for (int col = 0; col < board.cols; ++col) {
            if (mapAt(row, col) != Empty) {
                continue;
            }
            scratch->clear();
            CandySprite* candy = (board.*query)(row, col, scratch);
            if (candy == nullptr) {
                continue;
            }
            board.cells[row][col].plannedCandy = candy;
            mapAt(row, col) = Movable;
            // The new leg runs from the destination back to where the earlier leg ended.
            CandyPath* earlier = candy->path;
            if (earlier != nullptr) {
                scratch->addPath(*earlier);
            }
            candy->path = scratch;
            scratch = earlier != nullptr ? earlier : new CandyPath();
            ++filled;
        }
    }
    return filled;
}

}  // namespace

CandySprite* Board::queryVerticalDrop(int row, int col, CandyPath* path) {
    int portalJumps = 0;
    while (row >= 0) {
        Cell& cell = cells[row][col];
        switch (mapAt(row, col)) {
            case Movable:
                return takePlannedCandy(*this, row, col);
            case Blocked:
                return nullptr;
            case Empty:
                if (cell.hasSource) {
                    path->addStep(CandyPath::Fall, 1);
                    path->addStep(CandyPath::SourceQueue, cell.source->reservedCandies.count);
                    return cell.source->reserveCandy();
                }
                if (cell.portalExitId > 0 && cell.portalPartner != nullptr) {
                    if (++portalJumps > kMaxPortalJumps) {
                        return nullptr;
                    }
                    path->addStep(CandyPath::Fall, 1);
                    path->addStep(CandyPath::PortalJump, row * kMaxCols + col);
                    path->addStep(CandyPath::Fall, 1);
                    row = cell.portalPartner->row;
                    col = cell.portalPartner->col;
                    continue;
                }
                break;
            default:
                break;
        }
        path->addStep(CandyPath::Fall, 1);
        --row;
    }
    return nullptr;
}

CandySprite* Board::queryDiagonalDrop(int row, int col, CandyPath* path) {
    if (row < 0 || col < 0 || col >= cols) {
        return nullptr;
    }
    const int value = mapAt(row, col);
    if (value == Movable) {
        return takePlannedCandy(*this, row, col);
    }
    if (value != Empty) {
        return nullptr;
    }
    CandyPath& branch = branchPath(row);
    path->copyTo(branch);
    CandySprite* candy = queryVerticalDrop(row, col, &branch);
    for (auto next = std::begin(kBranches); candy == nullptr && next != std::end(kBranches);
         ++next) {
        path->copyTo(branch);
        branch.addStep(next->step, 1);
        candy = queryDiagonalDrop(row - 1, col + next->colOffset, &branch);
    }
    if (candy != nullptr) {
        branch.copyTo(*path);
    }
    return candy;
}

int Board::simulateVerticalDrop() {
    return simulatePass(*this, scratchPath, &Board::queryVerticalDrop);
}

int Board::simulateDiagonalDrop() {
    return simulatePass(*this, scratchPath, &Board::queryDiagonalDrop);
}

bool Board::dropCandies() {
    for (CandySource* source : sources) {
        source->resetForMove();
    }
    std::fill(std::begin(g_boardMap), std::end(g_boardMap), static_cast<int>(Blocked));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            cells[row][col].resetForMove();
            if (candies[row][col] != nullptr) {
                candies[row][col]->resetForMove();
            }
            mapAt(row, col) = mapValueOf(cells[row][col]);
        }
    }
    const bool settled = simulateUntilFull(*this, &Board::simulateVerticalDrop) &&
                         simulateUntilFull(*this, &Board::simulateDiagonalDrop) &&
                         simulateUntilFull(*this, &Board::simulateVerticalDrop);
    if (!settled) {
        unlinkPortals(*this);
    }
    bool started = false;
    for (int row = rows - 1; row >= 0; --row) {
        for (int col = 0; col < cols; ++col) {
            Cell& cell = cells[row][col];
            if (cell.plannedCandy != nullptr && cell.plannedCandy->path != nullptr) {
                started = cell.plannedCandy->startMove(&cell) || started;
            }
        }
    }
    return started;
}

void Board::notifyCandyMoveStart(CandySprite*, Cell* fromCell) {
    ++movingCount;
    if (fromCell != nullptr) {
        candies[fromCell->row][fromCell->col] = nullptr;
    }
}

void Board::notifyCandyMoveEnd(CandySprite* candy, Cell* toCell) {
    --movingCount;
    candies[toCell->row][toCell->col] = candy;
}
