#pragma once

#include "SimMove.h"

class Board;

// How a simulated player picks its swap on a board that waits for it.
enum class BotKind {
    // The swap the board itself ranks best (the one its hint would show).
    Greedy,
    // Any swap the board accepts, drawn from the game's own generator, so that a run stays
    // determined by its seed alone.
    Random,
};

// False when the bot finds no swap to make.
bool chooseMove(BotKind kind, Board& board, SimMove* out);
