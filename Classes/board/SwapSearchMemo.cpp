/*
 * Hands back the last swap search's scores and ranks while the board still reads the same. recall
 * reads each cell into _read and compares it with _cells; after a false, remember makes that
 * reading the new reference. So remember must follow a recall on the same board, whose size and
 * reading it takes over.
 */
#include "board/SwapSearchMemo.h"

#include <algorithm>

#include "board/Board.h"
#include "board/CandySprite.h"

bool SwapSearchMemo::CellState::operator==(const CellState& other) const {
    return candy == other.candy && type == other.type && reserved == other.reserved &&
           moving == other.moving && movable == other.movable && hole == other.hole &&
           covers == other.covers && ice == other.ice;
}

bool SwapSearchMemo::recall(const Board& board, int* scores, int* ranks) {
    bool same = _known && board.rows == _rows && board.cols == _cols;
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
            // Reading goes on after a mismatch, because remember copies the whole of _read.
            same = same && read == _cells[row * board.cols + col];
        }
    }
    _rows = board.rows;
    _cols = board.cols;
    if (!same) {
        // The size already belongs to the new board but the saved arrays to the old one, so they
        // must not match again before remember.
        _known = false;
        return false;
    }
    const int entries = 2 * _rows * _cols;
    std::copy(_scores, _scores + entries, scores);
    std::copy(_ranks, _ranks + entries, ranks);
    return true;
}

void SwapSearchMemo::remember(const int* scores, const int* ranks) {
    const int cells = _rows * _cols;
    std::copy(_read, _read + cells, _cells);
    std::copy(scores, scores + 2 * cells, _scores);
    std::copy(ranks, ranks + 2 * cells, _ranks);
    _known = true;
}
