/*
 * Wraps another interval action and bends its progress through the sine-out curve; its reverse is
 * a sine-in around the reversed inner action.
 */
#include "actions/EaseSineOut.h"

#include <new>

#include "actions/EaseSineIn.h"
#include "actions/Easing.h"
#include "base/FinishCreate.h"

namespace qz {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseSineOut();
    return finishCreate(ease, ease && ease->initWithAction(action));
}

EaseSineOut* EaseSineOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseSineOut::reverse() const {
    ActionInterval* inner = _inner->reverse();
    // With no reversed inner action there is nothing to wrap, so the result is null.
    return inner != nullptr ? EaseSineIn::create(inner) : nullptr;
}

float EaseSineOut::easeTime(float t) const {
    return easing::sineOut(t);
}

}  // namespace qz
