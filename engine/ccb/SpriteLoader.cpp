#include "engine/ccb/SpriteLoader.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/scene/Sprite.h"

namespace qz {

SpriteLoader* SpriteLoader::loader() {
    auto* loader = new (std::nothrow) SpriteLoader();
    return finishCreate(loader, loader != nullptr);
}

Node* SpriteLoader::createNode(Node*, const rapidjson::Value&, CCBReader*) {
    return Sprite::create();
}

bool SpriteLoader::onHandleProperties(Node* node, const rapidjson::Value& json, CCBReader* reader) {
    std::string frame;
    std::string file;
    bool additive = false;
    if (!readString(json, "frame", &frame, reader) || !readString(json, "file", &file, reader) ||
        !readBool(json, "blendAdditive", &additive, reader)) {
        return false;
    }
    // A missing picture is reported by the caches and leaves the sprite empty, so one absent
    // frame does not lose a whole effect.
    auto* sprite = static_cast<Sprite*>(node);
    if (!frame.empty()) {
        sprite->setSpriteFrame(frame);
    } else if (!file.empty()) {
        sprite->setTexture(file);
    }
    sprite->setBlendMode(additive ? BlendMode::Additive : BlendMode::Alpha);
    // After the picture: it sets the content size the common properties may override.
    return NodeLoader::onHandleProperties(node, json, reader);
}

}  // namespace qz
