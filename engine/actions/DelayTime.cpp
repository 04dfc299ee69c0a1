/*
 * Spends its duration without touching the target: the clock inherited from ActionInterval runs
 * while update() does nothing.
 */
#include "engine/actions/DelayTime.h"

#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

DelayTime* DelayTime::create(float duration) {
    auto* delay = new (std::nothrow) DelayTime();
    return finishCreate(delay, delay && delay->initWithDuration(duration));
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}

// Replaces the null result of ActionInterval, because a wait is the same in both directions.
DelayTime* DelayTime::reverse() const {
    return clone();
}

}  // namespace qz
