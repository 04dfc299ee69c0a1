#include "renderer/Texture2D.h"

#include <utility>

#include "renderer/Renderer.h"

namespace qz {

Texture2D::Texture2D(std::string path, int width, int height, uintptr_t handle, Renderer* owner)
    : _path(std::move(path)), _width(width), _height(height), _handle(handle), _owner(owner) {}

Texture2D::~Texture2D() {
    if (_owner != nullptr) {
        _owner->destroyTexture(_handle);
    }
}

}  // namespace qz
