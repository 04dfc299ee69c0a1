/*
 * Supplies a fresh QCoreLayer for a node of an animation file, whatever parent, JSON or reader it
 * is given.
 */
#include "Org/QCoreLayerLoader.h"

#include <new>

#include "Org/QCoreLayer.h"
#include "engine/base/FinishCreate.h"

QCoreLayerLoader* QCoreLayerLoader::loader() {
    auto* loader = new (std::nothrow) QCoreLayerLoader();
    return qz::finishCreate(loader, loader != nullptr);
}

qz::Node* QCoreLayerLoader::createNode(qz::Node*, const rapidjson::Value&, qz::CCBReader*) {
    return QCoreLayer::create();
}
