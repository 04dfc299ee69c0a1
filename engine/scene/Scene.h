#pragma once

#include "engine/scene/Node.h"

namespace qz {

// The root of a screen; it covers the design resolution.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace qz
