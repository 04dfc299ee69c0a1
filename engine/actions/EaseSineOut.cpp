/*
 * Runs an inner action along the sineOut curve and becomes an EaseSineIn when reversed.
 */
#include "engine/actions/EaseSineOut.h"

#include <new>

#include "engine/actions/EaseSineIn.h"
#include "engine/actions/Easing.h"
#include "engine/base/FinishCreate.h"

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
    return inner != nullptr ? EaseSineIn::create(inner) : nullptr;
}

float EaseSineOut::easeTime(float t) const {
    // Half the time covers about 0.71 of the way, where sineIn covers about 0.29.
    return easing::sineOut(t);
}

}  // namespace qz
