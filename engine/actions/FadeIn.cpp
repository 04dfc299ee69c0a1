/*
 * Builds a fade whose end opacity is fixed at 255; the starting opacity is read from the node by
 * FadeTo::startWithTarget.
 */
#include "engine/actions/FadeIn.h"

#include <new>

#include "engine/actions/FadeOut.h"
#include "engine/base/FinishCreate.h"

namespace qz {

FadeIn* FadeIn::create(float duration) {
    auto* fade = new (std::nothrow) FadeIn();
    return finishCreate(fade, fade && fade->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

}  // namespace qz
