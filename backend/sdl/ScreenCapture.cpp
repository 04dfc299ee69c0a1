/*
 * Reads the framebuffer back as RGBA bytes, turns the rows over, makes them opaque and has
 * SDL_image write them as a PNG. It needs the GL context current and the frame not yet swapped.
 */
#include "backend/sdl/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "backend/gles2/GlApi.h"

namespace qz {

bool ScreenCapture::savePng(const std::string& path, int pixelWidth, int pixelHeight) {
    const size_t rowBytes = static_cast<size_t>(pixelWidth) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(pixelHeight));
    // Rows arrive without padding, as rowBytes assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom, PNG from the top; the window itself is opaque.
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < pixelHeight; ++row) {
        // With a height of 3, row 0 takes source row 2 and row 2 takes source row 0.
        const uint8_t* source = &bottomUp[rowBytes * static_cast<size_t>(pixelHeight - 1 - row)];
        uint8_t* target = &topDown[rowBytes * static_cast<size_t>(row)];
        for (size_t byte = 0; byte < rowBytes; ++byte) {
            target[byte] = byte % 4 == 3 ? 255 : source[byte];
        }
    }
    // The surface borrows topDown's memory, so the vector has to outlive it and still owns the
    // pixels after SDL_FreeSurface.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), pixelWidth, pixelHeight, 32,
                                           static_cast<int>(rowBytes), SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        std::fprintf(stderr,
                     "qz::ScreenCapture::savePng: cannot write the screenshot \"%s\" (%s); check "
                     "that its folder "
                     "exists and is writable\n",
                     path.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace qz
