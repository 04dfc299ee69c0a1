/*
 * Runs an inner action along the sineInOut curve.
 */
#include "engine/actions/EaseSineInOut.h"

#include <new>

#include "engine/actions/Easing.h"
#include "engine/base/FinishCreate.h"

namespace qz {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseSineInOut();
    return finishCreate(ease, ease && ease->initWithAction(action));
}

EaseSineInOut* EaseSineInOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* inner = _inner->reverse();
    // The curve is symmetric about its middle, so the reverse keeps the same class: 0.25 gives
    // about 0.146 and 0.75 gives about 0.854, which add up to 1.
    return inner != nullptr ? EaseSineInOut::create(inner) : nullptr;
}

float EaseSineInOut::easeTime(float t) const {
    return easing::sineInOut(t);
}

}  // namespace qz
