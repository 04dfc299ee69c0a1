/*
 * Runs an inner action along the bounceOut curve and becomes an EaseBounceIn when reversed.
 */
#include "engine/actions/EaseBounceOut.h"

#include <new>

#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/Easing.h"
#include "engine/base/FinishCreate.h"

namespace qz {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBounceOut();
    return finishCreate(ease, ease && ease->initWithAction(action));
}

EaseBounceOut* EaseBounceOut::clone() const {
    // The inner action is cloned too, since one instance holds a single target and cannot serve
    // two eases at once.
    return create(_inner->clone());
}

ActionEase* EaseBounceOut::reverse() const {
    ActionInterval* inner = _inner->reverse();
    return inner != nullptr ? EaseBounceIn::create(inner) : nullptr;
}

float EaseBounceOut::easeTime(float t) const {
    return easing::bounceOut(t);
}

}  // namespace qz
