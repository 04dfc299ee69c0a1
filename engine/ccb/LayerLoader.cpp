#include "engine/ccb/LayerLoader.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/scene/Layer.h"

namespace qz {

LayerLoader* LayerLoader::loader() {
    auto* loader = new (std::nothrow) LayerLoader();
    return finishCreate(loader, loader != nullptr);
}

Node* LayerLoader::createNode(Node*, const rapidjson::Value&, CCBReader*) {
    return Layer::create();
}

}  // namespace qz
