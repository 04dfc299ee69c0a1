#pragma once

#include "core/GameTypes.h"

// One goal of a level: what it counts and how many are still needed.
class LevelTarget {
  public:
    bool isAcceptable(int candy) const;
    // Takes one off the count; refuses once the goal is met.
    bool accept(int candy);
    // Moves the count by delta, never below zero.
    bool add(int candy, int delta);

    CandyAndTargetID id = kCandyNone;
    int count = 0;
};
