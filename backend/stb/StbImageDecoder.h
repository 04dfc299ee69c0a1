#pragma once

#include "engine/renderer/ImageDecoder.h"

namespace qz {

// PNG pictures through stb_image, as RGBA.
class StbImageDecoder : public ImageDecoder {
  public:
    bool decode(const std::string& fullPath, DecodedImage& out, std::string& problem) override;
};

}  // namespace qz
