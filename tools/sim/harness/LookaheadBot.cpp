/*
 * Picks a swap by playing each candidate in a forked child and comparing how the level stands
 * afterwards. chooseLookahead starts all the children first, so they run side by side, then
 * collects their results in the order of the candidates. A child plays on its own copy of the
 * session, sends one Evaluation through its pipe and exits, which leaves the parent's session
 * untouched. A try that cannot be started, or whose result does not arrive whole, counts as
 * invalid.
 */
#include "harness/LookaheadBot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "harness/Bot.h"
#include "harness/PlaySession.h"
#include "level/Level.h"

namespace {

constexpr int kMaxTries = kMaxSpecialTries + kMaxOtherTries;

// How the level stood after one try; plain data, sent back through a pipe.
struct Evaluation {
    bool valid = false;
    bool won = false;
    bool lost = false;
    int movesLeft = 0;
    int goals = 0;
    int score = 0;
};

// Negative counts add nothing, so they cannot offset pieces still to collect: counts of 5, -2 and
// 3 give 8.
int remainingGoals(const Level& level) {
    int sum = 0;
    for (int i = 0; i < level.targetCount; ++i) {
        sum += level.targets[i].count > 0 ? level.targets[i].count : 0;
    }
    return sum;
}

// Plays on `session` itself, so it belongs in a forked child; called in the parent, it would move
// the real game on.
Evaluation tryMove(PlaySession& session, const SimMove& first) {
    Evaluation result;
    SimMove move = first;
    PlaySession::Status status = PlaySession::Status::Waiting;
    for (int depth = 0; depth < kDepth && status == PlaySession::Status::Waiting; ++depth) {
        if (depth > 0 && !chooseMove(BotKind::Greedy, session, &move)) {
            break;
        }
        const PlaySession::MoveResult played = session.play(move);
        if (played == PlaySession::MoveResult::Accepted) {
            status = session.settle();
        } else if (played == PlaySession::MoveResult::Ended) {
            status = PlaySession::Status::Ended;
        } else if (depth == 0) {
            // A first move the board does not take leaves the result invalid. A later one only
            // ends the try, which is then judged by what came before it.
            return result;
        } else {
            break;
        }
    }
    const Level& level = session.level();
    // A board that has not settled after the longest wait ranks below every valid try, whatever
    // its score.
    result.valid = status != PlaySession::Status::Stuck;
    result.won = session.outcome() == PlaySession::Outcome::Win;
    result.lost = session.outcome() == PlaySession::Outcome::Lose;
    result.movesLeft = level.movesLeft;
    result.goals = remainingGoals(level);
    result.score = level.score;
    return result;
}

// The first field that differs decides. A win with 6 moves left beats one with 4 whatever the
// scores; moves left do not count between tries that did not win. Equal evaluations give false,
// which keeps the earlier candidate.
bool isBetter(const Evaluation& a, const Evaluation& b) {
    if (a.valid != b.valid) {
        return a.valid;
    }
    if (a.won != b.won) {
        return a.won;
    }
    if (a.won && a.movesLeft != b.movesLeft) {
        return a.movesLeft > b.movesLeft;
    }
    if (a.lost != b.lost) {
        return !a.lost;
    }
    if (a.goals != b.goals) {
        return a.goals < b.goals;
    }
    return a.score > b.score;
}

bool readAll(int fd, Evaluation* out) {
    char* bytes = reinterpret_cast<char*>(out);
    size_t left = sizeof *out;
    while (left > 0) {
        const ssize_t got = read(fd, bytes, left);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // 0 means the pipe was closed before the whole struct came through, as when the child
        // died.
        if (got <= 0) {
            return false;
        }
        bytes += got;
        left -= static_cast<size_t>(got);
    }
    return true;
}

// Starts a copy of this process that plays the try and sends its evaluation; the read end of
// its pipe, or -1 when it could not be started.
int startTry(PlaySession& session, const SimMove& move, pid_t* pid) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    *pid = fork();
    if (*pid == 0) {
        close(fds[0]);
        const Evaluation evaluation = tryMove(session, move);
        const bool sent = write(fds[1], &evaluation, sizeof evaluation) ==
                          static_cast<ssize_t>(sizeof evaluation);
        // Nothing of this copy may be flushed, destroyed or reported as the parent's.
        _exit(sent ? 0 : 3);
    }
    // The parent has to drop its write end, or its read would wait forever on a child that died
    // without sending.
    close(fds[1]);
    if (*pid < 0) {
        close(fds[0]);
        return -1;
    }
    return fds[0];
}

void warnOnce(const char* what) {
    static bool warned = false;
    if (!warned) {
        warned = true;
        std::cerr << "quenzel-sim: the lookahead bot cannot " << what << " ("
                  << std::strerror(errno)
                  << "); it plays the greedy choice where it cannot try moves. Run with fewer "
                     "--jobs\n";
    }
}

}  // namespace

bool chooseLookahead(PlaySession& session, SimMove* out) {
    SimMove candidates[kMaxTries];
    const int count = rankedSwaps(session.board(), kMaxSpecialTries, kMaxOtherTries, candidates);
    if (count == 0) {
        return false;
    }
    int fds[kMaxTries];
    pid_t pids[kMaxTries];
    for (int i = 0; i < count; ++i) {
        fds[i] = startTry(session, candidates[i], &pids[i]);
        if (fds[i] < 0) {
            warnOnce("start a copy of itself to try a move");
        }
    }
    int best = 0;
    // Starts invalid, so the first valid try replaces it; when no try is valid, candidate 0 stays
    // chosen.
    Evaluation bestEvaluation;
    for (int i = 0; i < count; ++i) {
        Evaluation evaluation;
        if (fds[i] >= 0) {
            if (!readAll(fds[i], &evaluation)) {
                // A read that was cut off may have filled some fields, so all of them go back to
                // the invalid default.
                evaluation = Evaluation();
            }
            close(fds[i]);
            int status = 0;
            // Reaps the child, which would otherwise stay behind as a zombie process.
            waitpid(pids[i], &status, 0);
        }
        if (isBetter(evaluation, bestEvaluation)) {
            best = i;
            bestEvaluation = evaluation;
        }
    }
    *out = candidates[best];
    return true;
}
