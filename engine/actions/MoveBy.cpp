/*
 * Turns an offset into start and end positions when the action starts, then places the node
 * between them on each update.
 */
#include "engine/actions/MoveBy.h"

#include <new>

#include "engine/actions/Lerp.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace qz {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* move = new (std::nothrow) MoveBy();
    return finishCreate(move, move && move->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _delta = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    // Fixed once per start, so update writes absolute positions: from x = 10 with an offset of 5,
    // t = 0.5 gives 12.5.
    _end = _start + _delta;
}

void MoveBy::update(float t) {
    _target->setPosition(lerp(_start.x, _end.x, t), lerp(_start.y, _end.y, t));
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

}  // namespace qz
