/*
 * Sends the resize straight to the X server, past SDL's own window calls.
 */
#include "support/WindowManagerResize.h"

#include <SDL_syswm.h>

bool resizeAsTheUserWould(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    // SDL needs the caller's version filled in before it will answer the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XResizeWindow(info.info.x11.display, info.info.x11.window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    // Xlib buffers requests, so without the flush this one could wait unsent.
    XFlush(info.info.x11.display);
    return true;
}
