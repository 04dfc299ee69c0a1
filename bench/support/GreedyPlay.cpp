/*
 * Plays a built-in level with the greedy bot, one settled move at a time. The constructor and
 * restart both leave a board that waits for a move. Once move returns false, the caller has to
 * restart before going on.
 */
#include "support/GreedyPlay.h"

#include <cstdio>
#include <cstdlib>

#include "harness/Bot.h"
#include "harness/PlaySession.h"
#include "level/Level.h"
#include "support/BenchLevel.h"

namespace {

constexpr const char* kLevel =
    R"({"Height":9,"Width":9,"cells":[[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0]],
    "candies":[[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0]],
    "moveortime":0,"movecount":100000,"targets":[{"target":1,"count":1000000},
    {"target":0,"count":0},{"target":0,"count":0},{"target":0,"count":0}],
    "scores":[1000,2000,3000],"color":63,"generateMoving":false})";

}  // namespace

GreedyPlay::GreedyPlay(unsigned seed) : _seed(seed) {
    restart();
}

// Defined here, where Level and PlaySession are complete types, as their unique_ptrs need for
// deletion.
GreedyPlay::~GreedyPlay() = default;

void GreedyPlay::restart() {
    // The session was built on the old level, so it goes before that level is freed.
    _session.reset();
    _level = benchLevel(kLevel, "greedy play");
    // The seed moves on with each board: starting from 1, the first restart plays seed 2.
    _session = std::make_unique<PlaySession>(*_level, _seed++);
    if (_session->settle() != PlaySession::Status::Waiting) {
        std::fprintf(stderr, "greedy play: the board did not come to rest at the start\n");
        std::exit(1);
    }
}

bool GreedyPlay::move() {
    SimMove choice;
    // A move fails when the bot finds none, when the session does not accept it, or when the board
    // settles into anything but waiting.
    if (!chooseMove(BotKind::Greedy, *_session, &choice) ||
        _session->play(choice) != PlaySession::MoveResult::Accepted) {
        return false;
    }
    return _session->settle() == PlaySession::Status::Waiting;
}
