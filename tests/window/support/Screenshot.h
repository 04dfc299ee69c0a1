#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

// A PNG screenshot of the window, read back in design coordinates (720 x 1200 stretched over
// the picture, origin bottom-left).
class Screenshot {
  public:
    // False when the file is missing or not an image.
    bool load(const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }
    qz::Color4B at(const qz::Vec2& designPoint) const;
    // A pixel of the picture, origin top-left; transparent outside it.
    qz::Color4B pixel(int x, int y) const;

  private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
};

// Colours equal up to rounding.
bool sameColour(const qz::Color4B& a, const qz::Color4B& b);
