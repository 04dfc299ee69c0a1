#pragma once

#include "engine/ccb/NodeLoader.h"

namespace qz {

class LayerLoader : public NodeLoader {
  public:
    static LayerLoader* loader();

  protected:
    LayerLoader() = default;

    Node* createNode(Node* parent, const rapidjson::Value& json, CCBReader* reader) override;
};

}  // namespace qz
