/*
 * Gives finite actions a default reverse that returns null, so callers must check the result.
 */
#include "engine/actions/FiniteTimeAction.h"

namespace qz {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    reportNoReverse();
    return nullptr;
}

}  // namespace qz
