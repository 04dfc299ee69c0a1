/*
 * Reuses ScaleTo's storage and update but treats the two arguments as factors, multiplying them
 * into the node's scale at the start.
 */
#include "engine/actions/ScaleBy.h"

#include <cstdio>
#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* scale = new (std::nothrow) ScaleBy();
    return finishCreate(scale, scale && scale->initWithDuration(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the end values the base call took straight from the arguments: a start scale of 2
    // with a factor of 1.5 ends at 3.
    _endX = _startX * _argumentX;
    _endY = _startY * _argumentY;
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _argumentX, _argumentY);
}

ScaleBy* ScaleBy::reverse() const {
    if (_argumentX == 0.0f || _argumentY == 0.0f) {
        std::fprintf(stderr,
                     "qz::ScaleBy::reverse: a factor of 0 cannot be undone; use ScaleTo back to "
                     "the start scale\n");
        return nullptr;
    }
    // Reciprocals undo the factors: 2 becomes 0.5. The test above keeps 0 out of these divisions.
    return create(_duration, 1.0f / _argumentX, 1.0f / _argumentY);
}

}  // namespace qz
