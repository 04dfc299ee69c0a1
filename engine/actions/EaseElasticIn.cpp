/*
 * Runs an inner action along the elasticIn curve with a chosen wobble period, which clones and
 * reverses keep.
 */
#include "engine/actions/EaseElasticIn.h"

#include <new>

#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/Easing.h"
#include "engine/base/FinishCreate.h"

namespace qz {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    auto* ease = new (std::nothrow) EaseElasticIn();
    return finishCreate(ease, ease && ease->initWithAction(action, period));
}

EaseElasticIn* EaseElasticIn::clone() const {
    return create(_inner->clone(), _period);
}

EaseElastic* EaseElasticIn::reverse() const {
    ActionInterval* inner = _inner->reverse();
    // The period must be the same for the way back to retrace the motion: 1 - elasticIn(1 - t, p)
    // equals elasticOut(t, p).
    return inner != nullptr ? EaseElasticOut::create(inner, _period) : nullptr;
}

float EaseElasticIn::easeTime(float t) const {
    return easing::elasticIn(t, _period);
}

}  // namespace qz
