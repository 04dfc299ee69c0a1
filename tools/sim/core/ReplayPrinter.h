#pragma once

#include <ostream>

#include "PlaySession.h"

struct BoardSnapshot;

// The lines of a replay, one JSON object per line.
void writeSettled(std::ostream& out, const BoardSnapshot& snapshot);
void writeRefused(std::ostream& out, const SimMove& move);
void writeEnd(std::ostream& out, PlaySession::Outcome outcome, int stars, int score);
