#pragma once

#include "engine/ccb/NodeLoader.h"

namespace qz {

// "file": a particle file; "autoRemove": true to leave the tree once it has played out.
class ParticleSystemQuadLoader : public NodeLoader {
  public:
    static ParticleSystemQuadLoader* loader();

  protected:
    ParticleSystemQuadLoader() = default;

    Node* createNode(Node* parent, const rapidjson::Value& json, CCBReader* reader) override;
    bool onHandleProperties(Node* node, const rapidjson::Value& json, CCBReader* reader) override;
};

}  // namespace qz
