#pragma once

#include <string>

#include "harness/SimMove.h"

class Board;
class PlaySession;

// How a simulated player picks its swap on a board that waits for it.
enum class BotKind {
    // A special pair when the board offers one, else the swap the board itself ranks best (the
    // one its hint would show).
    Greedy,
    // Any swap the board accepts, drawn from the game's own generator, so that a run stays
    // determined by its seed alone.
    Random,
    // The candidate swap that leaves the level best a few moves on (LookaheadBot.h).
    Lookahead,
};

// "greedy", "random" or "lookahead".
const char* botName(BotKind kind);
// The bot of that name; false when there is none.
bool botNamed(const std::string& name, BotKind* out);

// False when the bot finds no swap to make.
bool chooseMove(BotKind kind, PlaySession& session, SimMove* out);

// The swaps the board accepts: up to `maxSpecial` special pairs, then up to `maxOthers` other
// swaps, each in the board's own ranking. Writes them to `out` and returns how many.
int rankedSwaps(Board& board, int maxSpecial, int maxOthers, SimMove* out);
