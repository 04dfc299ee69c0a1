/*
 * Works out one curvature per half when the action is initialised, then places the target from it
 * on each update, using the first half up to t = 0.5 and the second after that. Both halves
 * measure height from the control point, so they join there without a jump. Positions are absolute
 * and the target's own position is not read.
 */
#include "effects/ParabolicSpline2To.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace {

// The curvature of the parabola with its vertex at `control` through `point`.
float curvature(const qz::Vec2& point, const qz::Vec2& control) {
    // A shared x would divide by zero and a shared y is flat anyway; 0 tells update to interpolate
    // the height linearly. For a point (0, 0) and a control (100, 50) the result is -50 / 10000 =
    // -0.005.
    if (point.x == control.x || point.y == control.y) {
        return 0.f;
    }
    const float dx = point.x - control.x;
    return (point.y - control.y) / (dx * dx);
}

}  // namespace

ParabolicSpline2To* ParabolicSpline2To::create(float duration, const qz::Vec2& startPosition,
                                               const qz::Vec2& endPosition,
                                               const qz::Vec2& controlPosition) {
    auto* action = new (std::nothrow) ParabolicSpline2To();
    return qz::finishCreate(
        action,
        action && action->initWithDuration(duration, startPosition, endPosition, controlPosition));
}

bool ParabolicSpline2To::initWithDuration(float duration, const qz::Vec2& start,
                                          const qz::Vec2& end, const qz::Vec2& control) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    startPosition = start;
    endPosition = end;
    controlPosition = control;
    a1 = curvature(start, control);
    a2 = curvature(end, control);
    return true;
}

ParabolicSpline2To* ParabolicSpline2To::clone() const {
    return create(_duration, startPosition, endPosition, controlPosition);
}

ParabolicSpline2To* ParabolicSpline2To::reverse() const {
    // Only the ends change places, so the new action's a1 is this one's a2 and the reverse.
    return create(_duration, endPosition, startPosition, controlPosition);
}

void ParabolicSpline2To::update(float t) {
    // Lands on the stored end point itself, free of rounding from the curve.
    if (t == 1.f) {
        _target->setPosition(endPosition.x, endPosition.y);
        return;
    }
    const qz::Vec2& c = controlPosition;
    if (t <= 0.5f) {
        // Runs from 0 to 1 within this half. With start (0, 0) and control (100, 50), t = 0.25
        // gives u = 0.5, x = 50 and y = 50 - 0.005 * 2500 = 37.5.
        const float u = 2.f * t;
        const float x = startPosition.x + u * (c.x - startPosition.x);
        const float y = a1 != 0.f ? c.y + a1 * (x - c.x) * (x - c.x)
                                  : startPosition.y + u * (c.y - startPosition.y);
        _target->setPosition(x, y);
        return;
    }
    const float u = 2.f * (t - 0.5f);
    const float x = c.x + u * (endPosition.x - c.x);
    const float y = a2 != 0.f ? c.y + a2 * (x - c.x) * (x - c.x) : c.y + u * (endPosition.y - c.y);
    _target->setPosition(x, y);
}
