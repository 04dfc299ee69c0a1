#include "engine/actions/RotateTo.h"

#include <cmath>
#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* rotate = new (std::nothrow) RotateTo();
    return finishCreate(rotate, rotate && rotate->initWithDuration(duration, angle));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Start from the turn of the circle that lies within half a turn of the destination; it
    // looks the same as the node's current rotation.
    _end = _angle;
    _start = _angle - std::remainder(_angle - _start, 360.0f);
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _angle);
}

RotateTo* RotateTo::reverse() const {
    reportNoReverse();
    return nullptr;
}

}  // namespace qz
