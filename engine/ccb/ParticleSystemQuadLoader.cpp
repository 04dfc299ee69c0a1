#include "engine/ccb/ParticleSystemQuadLoader.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/ccb/CCBReader.h"
#include "engine/scene/ParticleSystemQuad.h"

namespace qz {

ParticleSystemQuadLoader* ParticleSystemQuadLoader::loader() {
    auto* loader = new (std::nothrow) ParticleSystemQuadLoader();
    return finishCreate(loader, loader != nullptr);
}

Node* ParticleSystemQuadLoader::createNode(Node*, const rapidjson::Value& json, CCBReader* reader) {
    std::string file;
    if (!readString(json, "file", &file, reader)) {
        return nullptr;
    }
    // An empty name is reported through the reader here, so ParticleSystemQuad::create is not
    // called with one.
    if (file.empty()) {
        reader->fail("a particle system needs a \"file\"");
        return nullptr;
    }
    return ParticleSystemQuad::create(file);
}

bool ParticleSystemQuadLoader::onHandleProperties(Node* node, const rapidjson::Value& json,
                                                  CCBReader* reader) {
    bool autoRemove = false;
    if (!readBool(json, "autoRemove", &autoRemove, reader)) {
        return false;
    }
    static_cast<ParticleSystem*>(node)->setAutoRemoveOnFinish(autoRemove);
    return NodeLoader::onHandleProperties(node, json, reader);
}

}  // namespace qz
