/*
 * Tracks a touch's locations; all three start equal, so the first delta is zero.
 */
#include "engine/core/Touch.h"

namespace qz {

Touch::Touch(int id, const Vec2& location)
    : _id(id), _startLocation(location), _previousLocation(location), _location(location) {}

void Touch::moveTo(const Vec2& location) {
    _previousLocation = _location;
    _location = location;
}

}  // namespace qz
