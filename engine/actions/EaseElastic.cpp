/*
 * Checks and stores the wobble period before the common ease setup takes the action.
 */
#include "engine/actions/EaseElastic.h"

#include <cstdio>

namespace qz {

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // The negated comparison refuses NaN along with 0 and negative periods.
    if (!(period > 0.0f)) {
        std::fprintf(stderr,
                     "qz::EaseElastic: period %g cannot wobble; pass a fraction above 0 (0.3 is "
                     "usual)\n",
                     static_cast<double>(period));
        return false;
    }
    _period = period;
    return ActionEase::initWithAction(action);
}

}  // namespace qz
