/*
 * Plays a given list of moves on a seeded board and writes what happens as it goes. The session is
 * settled once before the first move and again after each accepted one, and the status from that
 * decides what becomes of the next move. Two lambdas share one snapshot, captured afresh before a
 * line is written from it. A stuck board leaves the loop early, but an end line is still written.
 */
#include "harness/Replay.h"

#include "harness/BoardSnapshot.h"
#include "harness/PlaySession.h"
#include "harness/ReplayPrinter.h"
#include "level/Level.h"

namespace {

// Long enough for an end that follows the start of a turn, such as a time bomb's half second.
constexpr float kEndSeconds = 3.f;

void reportStuck(const Level& level, unsigned seed, const std::string& after, std::ostream& err) {
    err << "quenzel-sim: level " << level.number << ", seed " << seed
        << ": the board did not come to rest within " << PlaySession::kMaxWaitFrames / 60
        << " s of play " << after
        << "; the game is at fault, please report it with this command line\n";
}

}  // namespace

bool runReplay(Level& level, unsigned seed, const std::vector<SimMove>& moves, std::ostream& out,
               std::ostream& err) {
    PlaySession session(level, seed);
    if (!session.isReady()) {
        err << "quenzel-sim: level " << level.number
            << " cannot be put on a board; fix the level as the message above says\n";
        return false;
    }
    BoardSnapshot snapshot;
    auto settle = [&]() {
        // Just a waiting board gets a settled line; an ended or stuck one is left to the code
        // after the loop.
        const PlaySession::Status status = session.settle();
        if (status == PlaySession::Status::Waiting) {
            snapshot.capture(session.board());
            writeSettled(out, snapshot);
        }
        return status;
    };
    auto end = [&]() {
        snapshot.capture(session.board());
        writeEnd(out, session.outcome(), session.stars(), snapshot);
    };
    PlaySession::Status status = settle();
    std::string after = "after the start";
    for (const SimMove& move : moves) {
        if (status == PlaySession::Status::Stuck) {
            break;
        }
        // Going on instead of breaking gives each remaining move its own line: if the third of
        // five moves ends the level, the fourth and fifth are written as refused.
        if (status == PlaySession::Status::Ended) {
            // The board takes no touch once the level has ended.
            writeRefused(out, move);
            continue;
        }
        // Set before the move is played, so that a stuck report names the move that led to it.
        after = "after the move " + move.text();
        switch (session.play(move)) {
            case PlaySession::MoveResult::Accepted:
                status = settle();
                break;
            case PlaySession::MoveResult::Refused:
                // The status stays Waiting, so the next move is still tried and no second settled
                // line appears.
                writeRefused(out, move);
                break;
            case PlaySession::MoveResult::Ended:
                status = PlaySession::Status::Ended;
                break;
            case PlaySession::MoveResult::Stuck:
                status = PlaySession::Status::Stuck;
                break;
        }
    }
    if (status == PlaySession::Status::Stuck) {
        reportStuck(level, seed, after, err);
        end();
        return false;
    }
    // Runs whether the level has ended or still waits for a move, so the result can be "playing".
    // The end line must come after it, as the board may change here.
    const bool finished = session.finish(kEndSeconds);
    if (!finished) {
        reportStuck(level, seed, "after the level ended (the win animation or bonus time went on)",
                    err);
    }
    end();
    return finished;
}
