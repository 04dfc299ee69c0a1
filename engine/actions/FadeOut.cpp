/*
 * Fades to a fixed opacity of 0; the reverse fades to 255, not to the opacity the node had before.
 */
#include "engine/actions/FadeOut.h"

#include <new>

#include "engine/actions/FadeIn.h"
#include "engine/base/FinishCreate.h"

namespace qz {

FadeOut* FadeOut::create(float duration) {
    auto* fade = new (std::nothrow) FadeOut();
    return finishCreate(fade, fade && fade->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

}  // namespace qz
