#include "engine/ccb/NodeLoaderLibrary.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/ccb/LabelBMFontLoader.h"
#include "engine/ccb/LayerLoader.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/ParticleSystemQuadLoader.h"
#include "engine/ccb/SpriteLoader.h"

namespace qz {

NodeLoaderLibrary* NodeLoaderLibrary::create() {
    auto* library = new (std::nothrow) NodeLoaderLibrary();
    return finishCreate(library, library != nullptr);
}

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
    NodeLoaderLibrary* library = create();
    if (library != nullptr) {
        library->registerNodeLoader("Node", NodeLoader::loader());
        library->registerNodeLoader("Layer", LayerLoader::loader());
        library->registerNodeLoader("Sprite", SpriteLoader::loader());
        library->registerNodeLoader("LabelBMFont", LabelBMFontLoader::loader());
        library->registerNodeLoader("ParticleSystem", ParticleSystemQuadLoader::loader());
    }
    return library;
}

NodeLoaderLibrary::~NodeLoaderLibrary() {
    for (auto& entry : _loaders) {
        entry.second->release();
    }
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    // A loader that could not be allocated is ignored, so its class stays as it was.
    if (loader == nullptr) {
        return;
    }
    // Retained before the old entry is released, so registering the same loader again cannot
    // destroy it in between.
    loader->retain();
    auto it = _loaders.find(className);
    if (it != _loaders.end()) {
        it->second->release();
        it->second = loader;
    } else {
        _loaders.emplace(className, loader);
    }
}

// Returns the library's own pointer without an extra reference, or null for an unknown name, which
// CCBReader reports as a fault.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto it = _loaders.find(className);
    return it == _loaders.end() ? nullptr : it->second;
}

}  // namespace qz
