// Writes the page of the window tests' bitmap font: two opaque white 8 x 8 glyphs, so that any
// drawn text shows as solid blocks the test can find.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_block_font OUTPUT.png\n");
        return 2;
    }
    std::vector<Uint8> white(16 * 8 * 4, 255);
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormatFrom(white.data(), 16, 8, 32, 16 * 4, SDL_PIXELFORMAT_RGBA32);
    if (page == nullptr || IMG_SavePNG(page, argv[1]) != 0) {
        std::fprintf(stderr, "make_block_font: cannot write \"%s\": %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(page);
    return 0;
}
