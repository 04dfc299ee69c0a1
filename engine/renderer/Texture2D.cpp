/*
 * Checks pixel data before a texture is made from it, and ties the renderer's texture handle to
 * the life of a Texture2D.
 */
#include "engine/renderer/Texture2D.h"

#include <cstdio>
#include <utility>

#include "engine/renderer/Renderer.h"

namespace qz {

bool hasTexturePixels(const char* caller, const std::string& name, const uint8_t* rgba, int width,
                      int height) {
    if (rgba != nullptr && width > 0 && height > 0) {
        return true;
    }
    std::fprintf(stderr, "%s: \"%s\" has no pixels (%d x %d)\n", caller, name.c_str(), width,
                 height);
    return false;
}

Texture2D::Texture2D(std::string path, int width, int height, uintptr_t handle, Renderer* owner)
    : _path(std::move(path)), _width(width), _height(height), _handle(handle), _owner(owner) {}

Texture2D::~Texture2D() {
    // The handle goes back through the raw _owner pointer, so a non-null owner must outlive the
    // texture.
    if (_owner != nullptr) {
        _owner->destroyTexture(_handle);
    }
}

}  // namespace qz
