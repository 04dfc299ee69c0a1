#pragma once

#include "engine/renderer/ImageDecoder.h"

namespace qz {

// Pictures through SDL_image, converted to RGBA.
class SdlImageDecoder : public ImageDecoder {
  public:
    bool decode(const std::string& fullPath, DecodedImage& out, std::string& problem) override;
};

}  // namespace qz
