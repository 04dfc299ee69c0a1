#pragma once

#include "engine/scene/Node.h"

namespace qz {

// A full-screen node that input listeners are usually bound to.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

  protected:
    Layer() = default;
};

}  // namespace qz
