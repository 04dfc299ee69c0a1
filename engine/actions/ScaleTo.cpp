/*
 * Blends the node's horizontal and vertical scale separately, from the values read at the start to
 * the end values. The arguments are kept apart from the end values so that a derived class can
 * work out its own end on each start while clone still passes on what was given to create.
 */
#include "engine/actions/ScaleTo.h"

#include <new>

#include "engine/actions/Lerp.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace qz {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* scale = new (std::nothrow) ScaleTo();
    return finishCreate(scale, scale && scale->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    _argumentX = scaleX;
    _argumentY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _endX = _argumentX;
    _endY = _argumentY;
}

void ScaleTo::update(float t) {
    _target->setScaleX(lerp(_startX, _endX, t));
    _target->setScaleY(lerp(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _argumentX, _argumentY);
}

}  // namespace qz
