#include "harness/Bot.h"

#include <utility>

#include "board/Board.h"
#include "core/Math.h"
#include "harness/LookaheadBot.h"
#include "harness/PlaySession.h"

namespace {

constexpr Direction kDirections[] = {Direction::Up, Direction::Left, Direction::Down,
                                     Direction::Right};
constexpr int kMaxMoves = Board::kMaxRows * Board::kMaxCols * 4;
// What canSwapCandies gives for two candies that set each other off.
constexpr int kSpecialPair = 10;

// Two entries per cell: the swap with the right neighbour, then with the lower one.
SimMove swapOfEntry(const Board& board, int entry) {
    const int cell = entry / 2;
    return SimMove{cell / board.cols, cell % board.cols,
                   entry % 2 == 0 ? Direction::Right : Direction::Down};
}

bool chooseGreedy(Board& board, SimMove* out) {
    SimMove best[2];
    if (rankedSwaps(board, 1, 1, best) == 0) {
        return false;
    }
    *out = best[0];
    return true;
}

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

int rankedSwaps(Board& board, int maxSpecial, int maxOthers, SimMove* out) {
    const int entries = board.getSwapPossibilities(g_scoreList, g_rankList);
    int count = 0;
    for (int i = 0; i < entries && maxSpecial > 0; ++i) {
        if (g_scoreList[g_rankList[i]] == kSpecialPair) {
            out[count++] = swapOfEntry(board, g_rankList[i]);
            --maxSpecial;
        }
    }
    for (int i = 0; i < entries && maxOthers > 0 && g_scoreList[g_rankList[i]] > 0; ++i) {
        if (g_scoreList[g_rankList[i]] != kSpecialPair) {
            out[count++] = swapOfEntry(board, g_rankList[i]);
            --maxOthers;
        }
    }
    return count;
}

namespace {

const std::pair<const char*, BotKind> kBots[] = {
    {"greedy", BotKind::Greedy}, {"random", BotKind::Random}, {"lookahead", BotKind::Lookahead}};

}  // namespace

const char* botName(BotKind kind) {
    for (const auto& [name, bot] : kBots) {
        if (bot == kind) {
            return name;
        }
    }
    return "?";
}

bool botNamed(const std::string& name, BotKind* out) {
    for (const auto& [botName, bot] : kBots) {
        if (name == botName) {
            *out = bot;
            return true;
        }
    }
    return false;
}

bool chooseMove(BotKind kind, PlaySession& session, SimMove* out) {
    switch (kind) {
        case BotKind::Greedy:
            return chooseGreedy(session.board(), out);
        case BotKind::Random:
            return chooseRandom(session.board(), out);
        case BotKind::Lookahead:
            break;
    }
    return chooseLookahead(session, out);
}
