#pragma once

#include "engine/scene/TransitionScene.h"

namespace qz {

// Fades the outgoing scene to black, then the incoming one in from black.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    TransitionFade() = default;
};

}  // namespace qz
