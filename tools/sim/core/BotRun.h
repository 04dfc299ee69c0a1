#pragma once

#include "Bot.h"
#include "PlaySession.h"

class Level;

// How one whole play of a level by a bot went; plain data, so that worker processes can send it.
struct RunResult {
    PlaySession::Outcome outcome = PlaySession::Outcome::Playing;
    int score = 0;
    int stars = 0;
    // Swaps the board took.
    int movesUsed = 0;
    // The run stopped early: the board did not come to rest, or the bot found no swap it took.
    bool stuck = false;
};

// Plays `level` (fresh) from `seed` with the bot until the level ends.
RunResult playRun(Level& level, unsigned seed, BotKind bot);
