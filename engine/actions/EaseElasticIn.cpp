/*
 * Wraps another interval action and bends its progress through the elastic-in curve; its reverse
 * is an elastic-out with the same period around the reversed inner action.
 */
#include "actions/EaseElasticIn.h"

#include <new>

#include "actions/EaseElasticOut.h"
#include "actions/Easing.h"
#include "base/FinishCreate.h"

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
    // An inner action without a reverse makes this null as well.
    return inner != nullptr ? EaseElasticOut::create(inner, _period) : nullptr;
}

float EaseElasticIn::easeTime(float t) const {
    return easing::elasticIn(t, _period);
}

}  // namespace qz
