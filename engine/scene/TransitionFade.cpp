#include "scene/TransitionFade.h"

#include <new>

namespace qz {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    auto* transition = new (std::nothrow) TransitionFade();
    if (transition != nullptr && transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

}  // namespace qz
