#pragma once

#include <ostream>

#include "harness/PlaySession.h"

struct BoardSnapshot;

// The lines of a replay, one JSON object per line; a settled and the end line carry the board's
// state hash.
void writeSettled(std::ostream& out, const BoardSnapshot& snapshot);
void writeRefused(std::ostream& out, const SimMove& move);
void writeEnd(std::ostream& out, PlaySession::Outcome outcome, int stars,
              const BoardSnapshot& snapshot);
