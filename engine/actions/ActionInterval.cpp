/*
 * Turns elapsed time into a fraction from 0 to 1 and hands it to update() on each step.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qz {

bool ActionInterval::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.0f) {
        std::fprintf(stderr,
                     "qz::ActionInterval::initWithDuration: duration %g is not a time; pass 0 or "
                     "more seconds\n",
                     static_cast<double>(duration));
        return false;
    }
    _duration = duration;
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    // With a duration of 2 and steps of 0.5, update() sees 0, 0.25, 0.5, 0.75 and 1.
    if (_firstTick) {
        _firstTick = false;
    } else {
        _elapsed += dt;
    }
    // A zero duration gives 1 without dividing by zero, and overshoot is clamped so that the last
    // update is exactly 1.
    const float t = _duration > 0.0f ? std::min(1.0f, std::max(0.0f, _elapsed / _duration)) : 1.0f;
    update(t);
}

bool ActionInterval::isDone() const {
    // Without the _firstTick test a zero-duration action would count as done before its first
    // step.
    return !_firstTick && _elapsed >= _duration;
}

ActionInterval* ActionInterval::reverse() const {
    reportNoReverse();
    return nullptr;
}

}  // namespace qz
