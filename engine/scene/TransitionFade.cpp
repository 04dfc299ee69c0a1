#include "scene/TransitionFade.h"

#include <new>

#include "base/FinishCreate.h"

namespace qz {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    auto* transition = new (std::nothrow) TransitionFade();
    return finishCreate(transition,
                        transition != nullptr && transition->initWithDuration(duration, scene));
}

}  // namespace qz
