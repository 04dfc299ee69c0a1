/*
 * Decodes an image into a tightly packed RGBA buffer and answers colour queries from it. Design
 * points are turned into pixel positions first, and both kinds of query end in the same bounds
 * check.
 */
#include "support/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

bool Screenshot::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // Converting to one format fixes the byte order as red, green, blue, alpha, which pixel()
    // relies on.
    SDL_Surface* rgba =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return false;
    }
    _width = rgba->w;
    _height = rgba->h;
    _rgba.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    // Rows are copied one by one because the surface's pitch may include padding that the packed
    // buffer does not have.
    for (int row = 0; row < _height; ++row) {
        std::memcpy(&_rgba[static_cast<size_t>(row) * static_cast<size_t>(_width) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<size_t>(_width) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

qz::Color4B Screenshot::at(const qz::Vec2& designPoint) const {
    const int x = static_cast<int>(designPoint.x / 720.f * static_cast<float>(_width));
    // The picture counts rows from the top, so y is flipped. In a 480 x 800 picture (520, 140)
    // becomes column 346, row 706. A design y of 0 gives row 800, which is already outside.
    const int y = static_cast<int>((1.f - designPoint.y / 1200.f) * static_cast<float>(_height));
    return pixel(x, y);
}

qz::Color4B Screenshot::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return qz::Color4B(0, 0, 0, 0);
    }
    const uint8_t* pixel =
        &_rgba[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return qz::Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

// Alpha is not compared.
bool sameColour(const qz::Color4B& a, const qz::Color4B& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}
