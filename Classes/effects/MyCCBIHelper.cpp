/*
 * Registers three sprite sheets with the shared frame cache and turns a .ccbi file into a node
 * tree, with a new loader library and reader for each load, so nothing is kept here between calls.
 */
#include "effects/MyCCBIHelper.h"

#include "Org/QCoreLayerLoader.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/scene/SpriteFrameCache.h"

void MyCCBIHelper::loadPlistFiles() {
    qz::SpriteFrameCache* cache = qz::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("res/pic/ig_candy.plist");
    cache->addSpriteFramesWithFile("res/pic/ig_tile.plist");
    cache->addSpriteFramesWithFile("res/pic/ig_efx.plist");
}

qz::Node* MyCCBIHelper::loadCCBI(const char* file) {
    if (file == nullptr) {
        return nullptr;
    }
    qz::NodeLoaderLibrary* library = qz::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    // Added to the default loaders before reading, so that a file may contain QCoreLayer nodes.
    library->registerNodeLoader("QCoreLayer", QCoreLayerLoader::loader());
    auto* reader = new qz::CCBReader(library);
    qz::Node* node = reader->readNodeGraphFromFile(file);
    reader->release();
    return node;
}
