/*
 * Turns the step of an instant action into update(1), whatever dt is.
 */
#include "engine/actions/ActionInstant.h"

namespace qz {

void ActionInstant::step(float) {
    update(1.0f);
}

ActionInstant* ActionInstant::reverse() const {
    return clone();
}

}  // namespace qz
