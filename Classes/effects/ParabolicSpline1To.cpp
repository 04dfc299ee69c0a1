#include "effects/ParabolicSpline1To.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace {

float square(float v) {
    return v * v;
}

// The vertex height nearest to `vertexY` that a parabola through both end heights can have.
float reachableVertexY(float y0, float y1, float vertexY) {
    if (vertexY <= std::min(y0, y1) || vertexY >= std::max(y0, y1)) {
        return vertexY;
    }
    return std::fabs(vertexY - y0) <= std::fabs(vertexY - y1) ? y0 : y1;
}

}  // namespace

ParabolicSpline1To* ParabolicSpline1To::create(float duration, const qz::Vec2& startPosition,
                                               const qz::Vec2& endPosition, float vertexY) {
    auto* action = new (std::nothrow) ParabolicSpline1To();
    return qz::finishCreate(
        action, action && action->initWithDuration(duration, startPosition, endPosition, vertexY));
}

bool ParabolicSpline1To::initWithDuration(float duration, const qz::Vec2& start,
                                          const qz::Vec2& end, float vertexY) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    startPosition = start;
    endPosition = end;
    k = reachableVertexY(start.y, end.y, vertexY);
    vertical = start.x == end.x;
    if (vertical) {
        a = start.y;
        h = end.y;
    } else if (start.y == k) {
        // The vertex is the start itself, where the general form divides by zero.
        h = start.x;
        a = (end.y - k) / square(end.x - start.x);
    } else {
        const float r = -std::sqrt((end.y - k) / (start.y - k));
        h = (start.x * r - end.x) / (r - 1.f);
        a = (start.y - k) / square((end.x - start.x) / (r - 1.f));
    }
    return true;
}

ParabolicSpline1To* ParabolicSpline1To::clone() const {
    return create(_duration, startPosition, endPosition, k);
}

ParabolicSpline1To* ParabolicSpline1To::reverse() const {
    return create(_duration, endPosition, startPosition, k);
}

void ParabolicSpline1To::update(float t) {
    if (t == 1.f) {
        _target->setPosition(endPosition.x, endPosition.y);
        return;
    }
    if (!vertical) {
        const float x = startPosition.x + t * (endPosition.x - startPosition.x);
        _target->setPosition(x, k + a * square(x - h));
        return;
    }
    // Up (or down) to the vertex height and on to the end height at one speed; with the vertex
    // height reachable, s is 0 only when all three heights are one.
    const float s = 2.f * k - a - h;
    if (s == 0.f) {
        _target->setPosition(startPosition.x, k);
        return;
    }
    const float turn = (k - a) / s;
    _target->setPosition(startPosition.x, t < turn ? a + t * s : k - (t - turn) * s);
}
