/*
 * Decides whether a board search can reuse its last answer. recall() snapshots the board into
 * _read and compares it with _cells, the snapshot belonging to the stored answer. After a miss the
 * caller searches and passes the result to remember(), which promotes _read to _cells, so the
 * board must not change between the two calls.
 */
#include "board/BoardSearchMemo.h"

#include <algorithm>

#include "board/Board.h"
#include "board/CandySprite.h"

static_assert(BoardSearchMemo::kCells == Board::kMaxRows * Board::kMaxCols,
              "a memo cell for every board cell");

// Candies are compared by address, and the type separately because a candy can change type in
// place, as a cake does.
bool BoardSearchMemo::CellState::operator==(const CellState& other) const {
    return candy == other.candy && type == other.type && reserved == other.reserved &&
           moving == other.moving && movable == other.movable && hole == other.hole &&
           covers == other.covers && ice == other.ice;
}

bool BoardSearchMemo::recall(const Board& board, int* scores, int* ranks, int entries) {
    bool same = _known && board.rows == _rows && board.cols == _cols && entries == _entries;
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            const Cell& cell = board.cells[row][col];
            CandySprite* candy = board.candies[row][col];
            CellState& read = _read[row * board.cols + col];
            read.candy = candy;
            read.type = candy != nullptr ? candy->type : 0;
            read.reserved = candy != nullptr && candy->reserved;
            read.moving = candy != nullptr && candy->isMoving();
            read.movable = candy != nullptr && candy->isMovable();
            read.hole = cell.isHole;
            read.covers = cell.coverCount;
            read.ice = cell.iceLevel;
            // A mismatch skips later comparisons but not the reading, since remember() needs the
            // full snapshot.
            same = same && read == _cells[row * board.cols + col];
        }
    }
    _rows = board.rows;
    _cols = board.cols;
    if (!same) {
        _known = false;
        return false;
    }
    std::copy(_scores, _scores + entries, scores);
    std::copy(_ranks, _ranks + entries, ranks);
    return true;
}

// `entries` must not exceed kEntries, the size of both arrays.
void BoardSearchMemo::remember(const int* scores, const int* ranks, int entries) {
    std::copy(_read, _read + _rows * _cols, _cells);
    std::copy(scores, scores + entries, _scores);
    std::copy(ranks, ranks + entries, _ranks);
    _entries = entries;
    _known = true;
}
