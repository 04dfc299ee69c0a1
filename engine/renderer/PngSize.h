#pragma once

#include <string>

namespace qz {

// Larger pictures are refused before they are decoded: one of 8192 a side already takes 256 MB
// as pixels, and phones draw no more than that.
constexpr int MAX_IMAGE_SIDE = 8192;

// The size a PNG file gives in its IHDR chunk, which must come first. False, with `problem`
// saying what is wrong and what to do, when the file cannot be opened, is not a PNG, or is
// larger than MAX_IMAGE_SIDE a side.
bool readPngSize(const std::string& path, int& width, int& height, std::string& problem);

}  // namespace qz
