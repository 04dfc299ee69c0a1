/*
 * Decides whether a candy counts towards a goal and keeps the remaining count, which changes only
 * for candies that do.
 */
#include "level/LevelTarget.h"

#include <algorithm>

#include "core/CandyKinds.h"

bool LevelTarget::isAcceptable(int candy) const {
    if (isColourGoal(id)) {
        // The last digit of a coloured id is its colour, so within the coloured range goal 3 takes
        // 3, 13 and 23.
        return candy >= kCandyColorFirst && candy <= kCandyColoredLast && candy % 10 == id;
    }
    const GoalKind* goal = goalKindOf(id);
    return goal != nullptr && candy >= goal->countsFirst && candy <= goal->countsLast;
}

bool LevelTarget::accept(int candy) {
    if (!isAcceptable(candy) || count < 1) {
        return false;
    }
    --count;
    return true;
}

bool LevelTarget::add(int candy, int delta) {
    if (!isAcceptable(candy)) {
        return false;
    }
    count = std::max(0, count + delta);
    return true;
}
