#include "scene/TextureCache.h"

#include <cstdio>

#include "core/Director.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace qz {

TextureCache* TextureCache::getInstance() {
    // Never destroyed, like the director, so textures stay reachable until the process ends.
    static TextureCache* instance = new TextureCache();
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(filename);
    if (fullPath.empty()) {
        if (_reportedMissing.insert(filename).second) {
            std::string tried;
            for (const std::string& path : files->getSearchPaths()) {
                tried += (tried.empty() ? "" : ", ") + ("\"" + path + "\"");
            }
            std::fprintf(stderr,
                         "qz::TextureCache::addImage: image \"%s\" not found in the search paths "
                         "%s; check the name or add its folder as a search path\n",
                         filename.c_str(), tried.empty() ? "(none)" : tried.c_str());
        }
        return nullptr;
    }
    auto it = _textures.find(fullPath);
    if (it != _textures.end()) {
        return it->second;
    }
    // The renderer reports an unreadable file itself.
    Texture2D* texture = Director::getInstance()->getRenderer()->createTexture(fullPath);
    if (texture != nullptr) {
        _textures.emplace(fullPath, texture);
    }
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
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
