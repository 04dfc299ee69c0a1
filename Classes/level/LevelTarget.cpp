/*
 * Decides whether a candy counts towards a goal and moves the remaining count. Both accept and add
 * ask isAcceptable first, so a candy that does not match leaves the count alone.
 */
#include "level/LevelTarget.h"

#include <algorithm>

namespace {
bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}
}  // namespace

bool LevelTarget::isAcceptable(int candy) const {
    switch (id) {
        case kCandyColorBomb:
        case kCandyMovingCake:
        case kCandyChocolate:
        case kCandyDrop1:
        case kCandyDrop2:
        case kCandyLock:
            return candy == id;
        case kCandyCakeLastStage:
            return inRange(candy, kCandyCakeLastStage, kCandyCakeFirstStage);
        case kTargetAnyStriped:
            // One range spans the row and column stripes, so it depends on their bases being in
            // this order and also takes ids lying between the two groups.
            return inRange(candy, kCandyRowStripeBase + 1, kCandyColumnStripeBase + 6);
        case kTargetAnyAreaBomb:
            return inRange(candy, kCandyAreaBombBase + 1, kCandyAreaBombBase + 6);
        case kTargetAnyPig:
            return inRange(candy, kCandyPigBase + 1, kCandyPigBase + 6);
        case kCandyIce1:
            return inRange(candy, kCandyIce1, kCandyIce2);
        case kCandyPaper1:
            return inRange(candy, kCandyPaper1, kCandyPaper2);
        default:
            if (inRange(id, kCandyColorFirst, kCandyColorLast)) {
                // The last digit carries the colour: for goal 3, a candy 13 inside the range
                // matches because 13 % 10 is 3, while 14 does not.
                return inRange(candy, kCandyColorFirst, kCandyColoredLast) && candy % 10 == id;
            }
            return false;
    }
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
    // A count of 2 with delta -5 becomes 0, and the call still returns true.
    count = std::max(0, count + delta);
    return true;
}
