/*
 * Makes a plain layer for a file's node; it reads no properties itself, as the inherited loadNode
 * applies them.
 */
#include "ccb/LayerLoader.h"

#include <new>

#include "base/FinishCreate.h"
#include "scene/Layer.h"

namespace qz {

LayerLoader* LayerLoader::loader() {
    auto* loader = new (std::nothrow) LayerLoader();
    return finishCreate(loader, loader != nullptr);
}

Node* LayerLoader::createNode(Node*, const rapidjson::Value&, CCBReader*) {
    return Layer::create();
}

}  // namespace qz
