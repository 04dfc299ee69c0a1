#pragma once

#include <string>
#include <unordered_map>

namespace qz {

class Texture2D;

// Loads each image once, through the director's renderer, and keeps it until removed.
class TextureCache {
  public:
    static TextureCache* getInstance();

    // The texture for an image file found through FileUtils, cached by its full path; null
    // when the file cannot be found or read, said once on stderr and not tried again until
    // FileUtils' lookups change.
    Texture2D* addImage(const std::string& filename);
    // By the name given to addImage or by full path; null when not loaded.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Textures still used elsewhere live on with their users.
    void removeAllTextures();

  private:
    TextureCache() = default;

    std::unordered_map<std::string, Texture2D*> _textures;
};

}  // namespace qz
