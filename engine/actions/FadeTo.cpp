/*
 * Fades by reading the node's opacity at the start and writing a rounded blend of it and the
 * stored end value on each update.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/Lerp.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace qz {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* fade = new (std::nothrow) FadeTo();
    return finishCreate(fade, fade && fade->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _to = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    // An overshooting ease may leave the range; opacity cannot.
    const float opacity = std::round(lerp(_from, _to, t));
    // The clamp comes before the cast because converting a float beyond the range of uint8_t is
    // undefined: from 0 to 200, t = 1.5 gives 300, which becomes 255.
    _target->setOpacity(static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, opacity))));
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}

}  // namespace qz
