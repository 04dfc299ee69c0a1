#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qz {

class Renderer;

// False, with a line on stderr naming the caller and the texture, when there are no pixels to
// make a texture of.
bool hasTexturePixels(const char* caller, const std::string& name, const uint8_t* rgba, int width,
                      int height);

// An image known to the renderer. Headless it only knows its size; a drawing backend keeps its
// own handle to the pixels on the GPU.
class Texture2D : public Ref {
  public:
    Texture2D(std::string path, int width, int height, uintptr_t handle, Renderer* owner);
    ~Texture2D() override;

    const std::string& getPath() const { return _path; }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const {
        return Size(static_cast<float>(_width), static_cast<float>(_height));
    }
    uintptr_t getHandle() const { return _handle; }
    // The owning renderer's, when it has given the texture new pixels.
    void setPixelSize(int width, int height) {
        _width = width;
        _height = height;
    }

  private:
    std::string _path;
    int _width;
    int _height;
    uintptr_t _handle;
    Renderer* _owner;
};

}  // namespace qz
