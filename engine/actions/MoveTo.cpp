/*
 * Reuses MoveBy's start and update, replacing only the end point.
 */
#include "engine/actions/MoveTo.h"

#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* move = new (std::nothrow) MoveTo();
    return finishCreate(move, move && move->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _destination = position;
    return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which sets _end to _start + _delta; initWithDuration here stores
    // _destination and leaves _delta alone, so that sum is not the target position.
    _end = _destination;
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _destination);
}

MoveTo* MoveTo::reverse() const {
    reportNoReverse();
    return nullptr;
}

}  // namespace qz
