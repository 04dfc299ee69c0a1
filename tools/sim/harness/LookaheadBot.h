#pragma once

#include "harness/SimMove.h"

class PlaySession;

constexpr int kMaxSpecialTries = 8;
constexpr int kMaxOtherTries = 8;
// The try itself and the greedy moves after it.
constexpr int kDepth = 2;

// Tries up to kMaxSpecialTries special pairs and the kMaxOtherTries other swaps the board ranks
// best, each followed by greedy moves, every try in a forked copy of this process (the game
// state cannot be copied otherwise), and picks the try that leaves the level best: a win (most
// moves left, then highest score), then no loss, then the fewest target pieces still to
// collect, then the highest score; the board's own order settles a tie. The copies draw the
// same candies as the session will, so a seed always gives the same choices. False when the
// board offers no swap.
bool chooseLookahead(PlaySession& session, SimMove* out);
