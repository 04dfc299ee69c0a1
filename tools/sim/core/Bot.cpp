/*
 * Picks one swap for a simulated player, either the top of the board's own ranking or a random one
 * among those the board accepts. When there is none, both ways return false and leave `out` alone.
 * The greedy way reads shared score and rank lists, so the board has to rank its swaps first.
 */
#include "Bot.h"

#include "board/Board.h"
#include "core/Math.h"

namespace {

// The order decides where a swap lands in the list, and so which one a given random number picks.
constexpr Direction kDirections[] = {Direction::Up, Direction::Left, Direction::Down,
                                     Direction::Right};
// Four directions from each cell of the largest board, so the list of accepted swaps cannot
// overflow.
constexpr int kMaxMoves = Board::kMaxRows * Board::kMaxCols * 4;

bool chooseGreedy(Board& board, SimMove* out) {
    if (board.getSwapPossibilities(g_scoreList, g_rankList) <= 0) {
        return false;
    }
    // On a board with 9 columns, entry 41 is cell 20, which is row 2, column 2; being odd, it
    // swaps downwards.
    const int best = g_rankList[0];
    if (g_scoreList[best] <= 0) {
        return false;
    }
    // Two entries per cell: the swap with the right neighbour, then with the lower one.
    const int cell = best / 2;
    *out = SimMove{cell / board.cols, cell % board.cols,
                   best % 2 == 0 ? Direction::Right : Direction::Down};
    return true;
}

// Neighbours are tried from both sides, so one swap can be in the list twice.
bool chooseRandom(Board& board, SimMove* out) {
    SimMove accepted[kMaxMoves];
    int count = 0;
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            for (Direction direction : kDirections) {
                if (board.canSwapCandies(IntVec2{row, col}, direction, nullptr, false, false,
                                         nullptr) > 0) {
                    accepted[count++] = SimMove{row, col, direction};
                }
            }
        }
    }
    if (count == 0) {
        return false;
    }
    *out = accepted[Math::random(count)];
    return true;
}

}  // namespace

bool chooseMove(BotKind kind, Board& board, SimMove* out) {
    return kind == BotKind::Greedy ? chooseGreedy(board, out) : chooseRandom(board, out);
}
