#pragma once

#include "scene/TransitionScene.h"

namespace qz {

// Fades the outgoing scene to black, then the incoming one in from black.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);

  protected:
    TransitionFade() = default;
};

}  // namespace qz
