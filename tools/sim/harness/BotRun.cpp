#include "harness/BotRun.h"

#include "level/Level.h"

namespace {

// A time level stops the bot long before this; it bounds a level that never ends.
constexpr int kMaxMoves = 10000;

}  // namespace

RunResult playRun(Level& level, unsigned seed, BotKind bot, std::vector<SimMove>* played) {
    RunResult result;
    PlaySession session(level, seed);
    if (!session.isReady()) {
        result.stuck = true;
        return result;
    }
    level.onTargetChanged = [&level, &result](int, int) {
        if (result.leftAtWin < 0 && level.isSuccess()) {
            result.leftAtWin = level.movesLeft;
        }
    };
    PlaySession::Status status = session.settle();
    while (status == PlaySession::Status::Waiting && result.movesUsed < kMaxMoves) {
        SimMove move;
        if (!chooseMove(bot, session, &move)) {
            break;
        }
        if (played != nullptr) {
            played->push_back(move);
        }
        const PlaySession::MoveResult taken = session.play(move);
        if (taken == PlaySession::MoveResult::Accepted) {
            ++result.movesUsed;
            status = session.settle();
        } else if (taken == PlaySession::MoveResult::Ended) {
            status = PlaySession::Status::Ended;
        } else {
            break;
        }
    }
    result.stuck = status != PlaySession::Status::Ended || !session.finish(0.f);
    result.outcome = session.outcome();
    result.score = level.score;
    result.bonusRan = session.bonusSeen();
    result.bonusScore = level.score - session.scoreAtEnd();
    result.stars = session.stars();
    level.onTargetChanged = nullptr;
    if (result.outcome != PlaySession::Outcome::Win) {
        result.leftAtWin = -1;
    }
    return result;
}
