#pragma once

#include <cstdint>

#include "level/Level.h"

class Board;

// The covers of one cell as the player sees them: paper and ice layers left, and a lock.
struct CoverState {
    int paper = 0;
    int ice = 0;
    bool lock = false;

    bool operator==(const CoverState& other) const {
        return paper == other.paper && ice == other.ice && lock == other.lock;
    }
};

// What a designer reads off a board at one moment: the candies, covers, goals and counters.
struct BoardSnapshot {
    static constexpr int kHole = -1;

    int rows = 0;
    int cols = 0;
    int turn = 0;
    int movesLeft = 0;
    int score = 0;
    int targetCount = 0;
    LevelTarget targets[Level::kMaxTargets];
    // The candy's type, 0 for an empty cell and kHole for a hole.
    int candies[Level::kMaxRows][Level::kMaxCols] = {};
    CoverState covers[Level::kMaxRows][Level::kMaxCols];

    void capture(const Board& board);
    // One number for all of the above, alike on every compiler and optimisation level for the
    // same state: two runs that part show it at the first move after which they differ.
    std::uint64_t stateHash() const;
};
