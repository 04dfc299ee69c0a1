#pragma once

#include "engine/ccb/NodeLoader.h"

namespace qz {

// "frame": a sprite-frame name, or "file": an image; "blendAdditive": true to add light.
class SpriteLoader : public NodeLoader {
  public:
    static SpriteLoader* loader();

  protected:
    SpriteLoader() = default;

    Node* createNode(Node* parent, const rapidjson::Value& json, CCBReader* reader) override;
    bool onHandleProperties(Node* node, const rapidjson::Value& json, CCBReader* reader) override;
};

}  // namespace qz
