/*
 * Measures and draws text with SDL_ttf, and passes the work to the fallback rasterizer when no
 * font can be had. Both measure and rasterize first go through font(), which opens a file at a
 * whole pixel size and remembers the result, failures included, until the destructor closes it.
 * The outcome of TTF_Init, kept in _ready, decides whether fonts are looked up at all.
 */
#include "backend/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace qz {

SdlTextRasterizer::SdlTextRasterizer() {
    _ready = TTF_Init() == 0;
    if (!_ready) {
        std::fprintf(stderr,
                     "qz::SdlTextRasterizer: SDL_ttf did not start (%s); text is drawn as "
                     "boxes\n",
                     TTF_GetError());
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts are closed before TTF_Quit, which shuts down the library they belong to. Null entries
    // are remembered failures.
    for (auto& file : _fonts) {
        for (auto& size : file.second) {
            if (size.second != nullptr) {
                TTF_CloseFont(size.second);
            }
        }
    }
    if (_ready) {
        TTF_Quit();
    }
}

TTF_Font* SdlTextRasterizer::font(const std::string& fontPath, float fontSize) {
    if (!_ready) {
        return nullptr;
    }
    // Nearby sizes share one font: 23.5 and 24.2 both become 24, while 0.4 becomes 0 and opens
    // nothing.
    const int pixels = static_cast<int>(std::lround(fontSize));
    std::map<int, TTF_Font*>& sizes = _fonts[fontPath];
    auto it = sizes.find(pixels);
    if (it != sizes.end()) {
        return it->second;
    }
    TTF_Font* opened =
        (fontPath.empty() || pixels < 1) ? nullptr : TTF_OpenFont(fontPath.c_str(), pixels);
    // A font that was not found has been reported by its text, under the font's name.
    if (opened == nullptr && !fontPath.empty() && _reported.insert(fontPath).second) {
        // _reported is keyed by path alone, so a file that fails at several sizes is named once.
        std::fprintf(stderr,
                     "qz::SdlTextRasterizer: cannot open the font \"%s\" (%s); its texts are "
                     "drawn as boxes. Replace it with a TrueType font file\n",
                     fontPath.c_str(), TTF_GetError());
    }
    sizes.emplace(pixels, opened);
    return opened;
}

Size SdlTextRasterizer::measure(const std::string& fontPath, float fontSize,
                                const std::string& text) {
    TTF_Font* face = font(fontPath, fontSize);
    if (face == nullptr) {
        return getFallback()->measure(fontPath, fontSize, text);
    }
    int width = 0;
    // Empty text skips the sizing below and keeps width 0 with the font's full height.
    int height = TTF_FontHeight(face);
    if (!text.empty() && TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) {
        return getFallback()->measure(fontPath, fontSize, text);
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

bool SdlTextRasterizer::rasterize(const std::string& fontPath, float fontSize,
                                  const std::string& text, TextBitmap& out) {
    TTF_Font* face = font(fontPath, fontSize);
    if (face == nullptr) {
        return getFallback()->rasterize(fontPath, fontSize, text, out);
    }
    // The pixel buffer is kept, so that a bitmap drawn into again need not grow.
    out.width = 0;
    out.height = 0;
    out.rgba.clear();
    if (text.empty()) {
        return false;
    }
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text.c_str(), white);
    if (rendered == nullptr) {
        return false;
    }
    // RGBA32 is R, G, B, A in memory whatever the byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the null check, so a failed conversion does not leak it.
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    // The cast makes the product size_t: 300 by 40 pixels take 48000 bytes.
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // SDL may pad its rows, so the source steps by pitch and the packed target by width * 4.
        std::memcpy(
            &out.rgba[static_cast<size_t>(y) * out.width * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(out.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace qz
