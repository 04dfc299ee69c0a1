#pragma once

#include <vector>

#include "harness/Bot.h"
#include "harness/PlaySession.h"

class Level;

// How one whole play of a level by a bot went; plain data, so that worker processes can send it.
struct RunResult {
    PlaySession::Outcome outcome = PlaySession::Outcome::Playing;
    int score = 0;
    int stars = 0;
    // Swaps the board took.
    int movesUsed = 0;
    // Bonus time ran, and the points made after the level had ended.
    bool bonusRan = false;
    int bonusScore = 0;
    // The run stopped early: the board did not come to rest, the bot found no swap it took, or
    // the win animation or bonus time did not end.
    bool stuck = false;
    // The moves or seconds the top bar showed when the last goal was met (bonus time spends them
    // before the run ends); -1 when the run was not won.
    int leftAtWin = -1;
};

// Plays `level` (fresh) from `seed` with the bot until the level ends; the moves the bot made,
// taken or not, go to `played` when given, so that replay can play the run again.
RunResult playRun(Level& level, unsigned seed, BotKind bot, std::vector<SimMove>* played = nullptr);
