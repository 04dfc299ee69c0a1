#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz {

// Straight-alpha RGBA pixels, rows from the top, no padding.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Reads a picture file into pixels for a renderer that uploads them; each platform brings its
// own (SDL_image on the desktop).
class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    // False, with what went wrong in `problem`, when the file cannot be read as a picture.
    virtual bool decode(const std::string& fullPath, DecodedImage& out, std::string& problem) = 0;
};

}  // namespace qz
