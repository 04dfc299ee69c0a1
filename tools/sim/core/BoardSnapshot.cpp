/*
 * Copies the state of a board into plain arrays, so that it can still be read after the board has
 * moved on. For each cell it keeps one candy value and a summary of the covers, told apart by the
 * type of their sprites.
 */
#include "BoardSnapshot.h"

#include "board/Board.h"
#include "board/CandySprite.h"

namespace {

// Cover identifiers count their layers up from the one before the one-layer identifier.
constexpr int kPaperBase = kCandyPaper1 - 1;
constexpr int kIceBase = kCandyIce1 - 1;

CoverState coversOf(const Cell& cell) {
    CoverState state;
    for (const CandySprite* cover : cell.covers) {
        if (cover->type == kCandyPaper1 || cover->type == kCandyPaper2) {
            // kCandyPaper1 gives 1 and kCandyPaper2 gives 2, as long as the two identifiers follow
            // each other.
            state.paper = cover->type - kPaperBase;
        } else if (cover->type == kCandyIce1 || cover->type == kCandyIce2) {
            state.ice = cover->type - kIceBase;
        } else if (cover->type == kCandyLock) {
            state.lock = true;
        }
    }
    return state;
}

}  // namespace

void BoardSnapshot::capture(const Board& board) {
    rows = board.rows;
    cols = board.cols;
    turn = board.turnCount;
    movesLeft = board.level->movesLeft;
    score = board.level->score;
    targetCount = board.level->targetCount;
    for (int i = 0; i < targetCount; ++i) {
        targets[i] = board.level->targets[i];
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const Cell& cell = board.cells[row][col];
            const CandySprite* candy = board.candies[row][col];
            // A hole is marked as such whatever `candies` has there; 0 means a playable cell
            // without a candy.
            candies[row][col] = cell.isHole ? kHole : candy != nullptr ? candy->type : 0;
            covers[row][col] = coversOf(cell);
        }
    }
}
