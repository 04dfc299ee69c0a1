/*
 * Runs an inner action along the sineIn curve and becomes an EaseSineOut when reversed.
 */
#include "engine/actions/EaseSineIn.h"

#include <new>

#include "engine/actions/EaseSineOut.h"
#include "engine/actions/Easing.h"
#include "engine/base/FinishCreate.h"

namespace qz {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseSineIn();
    // The nothrow new gives null when memory runs out, and the && then skips the init call.
    return finishCreate(ease, ease && ease->initWithAction(action));
}

EaseSineIn* EaseSineIn::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseSineIn::reverse() const {
    ActionInterval* inner = _inner->reverse();
    return inner != nullptr ? EaseSineOut::create(inner) : nullptr;
}

float EaseSineIn::easeTime(float t) const {
    return easing::sineIn(t);
}

}  // namespace qz
