/*
 * Runs an inner action along the elasticOut curve with a chosen wobble period.
 */
#include "engine/actions/EaseElasticOut.h"

#include <new>

#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/Easing.h"
#include "engine/base/FinishCreate.h"

namespace qz {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* ease = new (std::nothrow) EaseElasticOut();
    return finishCreate(ease, ease && ease->initWithAction(action, period));
}

EaseElasticOut* EaseElasticOut::clone() const {
    return create(_inner->clone(), _period);
}

EaseElastic* EaseElasticOut::reverse() const {
    ActionInterval* inner = _inner->reverse();
    return inner != nullptr ? EaseElasticIn::create(inner, _period) : nullptr;
}

float EaseElasticOut::easeTime(float t) const {
    // The result can go above 1, so the inner action must cope with fractions past its end: t =
    // 0.15 with period 0.3 gives about 1.35.
    return easing::elasticOut(t, _period);
}

}  // namespace qz
