#pragma once

#include "engine/ccb/LayerLoader.h"

// Makes the QCoreLayer roots of the animation files.
class QCoreLayerLoader : public qz::LayerLoader {
  public:
    static QCoreLayerLoader* loader();

  protected:
    QCoreLayerLoader() = default;

    qz::Node* createNode(qz::Node* parent, const rapidjson::Value& json,
                         qz::CCBReader* reader) override;
};
