#pragma once

#include <ostream>
#include <vector>

#include "harness/SimMove.h"

class Level;

// Plays `moves` on `level` (fresh) from `seed` and writes a line each time the board waits for
// the player, a line for each refused move and, a few seconds after the last move, the end
// line. False, with the reason on `err`, when the level could not be played to that point.
bool runReplay(Level& level, unsigned seed, const std::vector<SimMove>& moves, std::ostream& out,
               std::ostream& err);
