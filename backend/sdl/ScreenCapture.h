#pragma once

#include <string>

namespace qz {

// Writes what the current GL framebuffer shows to a PNG file.
class ScreenCapture {
  public:
    // False, with one line on stderr naming the file, when it cannot be written.
    static bool savePng(const std::string& path, int pixelWidth, int pixelHeight);
};

}  // namespace qz
