#pragma once

#include "engine/ccb/NodeLoader.h"

namespace qz {

// "font": a ".fnt" file, "text": what it shows, "alignment": "left", "center" or "right".
class LabelBMFontLoader : public NodeLoader {
  public:
    static LabelBMFontLoader* loader();

  protected:
    LabelBMFontLoader() = default;

    Node* createNode(Node* parent, const rapidjson::Value& json, CCBReader* reader) override;
};

}  // namespace qz
