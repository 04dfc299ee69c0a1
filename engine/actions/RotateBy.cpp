/*
 * Turns a stored angle into start and end rotations when the action starts, then blends between
 * them on each update.
 */
#include "engine/actions/RotateBy.h"

#include <new>

#include "engine/actions/Lerp.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace qz {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* rotate = new (std::nothrow) RotateBy();
    return finishCreate(rotate, rotate && rotate->initWithDuration(duration, deltaAngle));
}

bool RotateBy::initWithDuration(float duration, float angle) {
    _angle = angle;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // The end is not wrapped to one circle, so turns of more than 360 are kept: from 90 with an
    // angle of 720, t = 0.5 gives 450 and t = 1 gives 810.
    _end = _start + _angle;
}

void RotateBy::update(float t) {
    _target->setRotation(lerp(_start, _end, t));
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _angle);
}

RotateBy* RotateBy::reverse() const {
    return create(_duration, -_angle);
}

}  // namespace qz
