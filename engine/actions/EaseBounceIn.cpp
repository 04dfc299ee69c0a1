/*
 * Runs an inner action along the bounceIn curve and becomes an EaseBounceOut when reversed.
 */
#include "engine/actions/EaseBounceIn.h"

#include <new>

#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/Easing.h"
#include "engine/base/FinishCreate.h"

namespace qz {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBounceIn();
    return finishCreate(ease, ease && ease->initWithAction(action));
}

EaseBounceIn* EaseBounceIn::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseBounceIn::reverse() const {
    ActionInterval* inner = _inner->reverse();
    // Played backwards the curve is 1 - bounceIn(1 - t), which equals bounceOut(t), hence the
    // other class. An inner action without a reverse gives null.
    return inner != nullptr ? EaseBounceOut::create(inner) : nullptr;
}

float EaseBounceIn::easeTime(float t) const {
    return easing::bounceIn(t);
}

}  // namespace qz
