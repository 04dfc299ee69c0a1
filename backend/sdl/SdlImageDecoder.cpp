/*
 * Loads a picture with SDL_image, converts it to RGBA bytes and copies them into a tightly packed
 * buffer. On failure, problem holds SDL's reason and out stays as it was.
 */
#include "backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace qz {

bool SdlImageDecoder::decode(const std::string& fullPath, DecodedImage& out, std::string& problem) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    // A failed load gives null here as well, so one check below covers both steps.
    SDL_Surface* converted =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        problem = SDL_GetError();
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(converted->w) * 4;
    out.width = converted->w;
    out.height = converted->h;
    out.rgba.resize(rowBytes * static_cast<size_t>(converted->h));
    const auto* pixels = static_cast<const uint8_t*>(converted->pixels);
    for (int row = 0; row < converted->h; ++row) {
        // The surface's pitch may exceed width * 4, so rows are copied one by one.
        std::memcpy(out.rgba.data() + rowBytes * static_cast<size_t>(row),
                    pixels + static_cast<size_t>(converted->pitch) * static_cast<size_t>(row),
                    rowBytes);
    }
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace qz
