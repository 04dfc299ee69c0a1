#include "engine/scene/TextureCache.h"

#include "engine/core/Director.h"
#include "engine/platform/ContentReport.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace qz {

TextureCache* TextureCache::getInstance() {
    // Never destroyed, like the director, so textures stay reachable until the process ends.
    static TextureCache* instance = new TextureCache();
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (ContentReport::hasFailed(filename)) {
        return nullptr;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty()) {
        ContentReport::missing("qz::TextureCache", filename, "what shows it is drawn blank");
        return nullptr;
    }
    auto it = _textures.find(fullPath);
    if (it != _textures.end()) {
        return it->second;
    }
    // The renderer reports an unreadable file itself, once: it is not read again.
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (renderer == nullptr) {
        // Nothing draws, so there is nothing to load it into.
        return nullptr;
    }
    Texture2D* texture = renderer->createTexture(fullPath);
    if (texture == nullptr) {
        ContentReport::unusable(filename);
        return nullptr;
    }
    _textures.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    // A full path matches at once; any other name is resolved the way addImage does it. addImage
    // stores nothing under an empty path, so an unresolved name finds nothing.
    if (it == _textures.end()) {
        it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    }
    return it != _textures.end() ? it->second : nullptr;
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) {
        entry.second->release();
    }
    _textures.clear();
}

}  // namespace qz
