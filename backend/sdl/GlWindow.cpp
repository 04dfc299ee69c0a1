/*
 * Owns an SDL window and its OpenGL context as a pair: opening yields both or neither, and closing
 * releases both. Opening first asks for OpenGL ES 2.0 and, if that fails, for desktop OpenGL 2.1
 * with a new window. The colour, depth and stencil sizes come from the attributes held by GLView,
 * so the application must set those before the window is opened.
 */
#include "backend/sdl/GlWindow.h"

#include <cstdio>

#include "engine/core/GLView.h"

namespace qz {

GlWindow::~GlWindow() {
    close();
}

bool GlWindow::tryOpen(const std::string& title, int width, int height, Uint32 flags,
                       bool openGlEs) {
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    // These attributes are global to SDL and are read when the window and context are created, so
    // they have to be set before both. The reset clears whatever an earlier attempt left.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, openGlEs
                                                         ? SDL_GL_CONTEXT_PROFILE_ES
                                                         : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 1);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (_window != nullptr) {
        _context = SDL_GL_CreateContext(_window);
    }
    // Covers both failures, as the context also stays null when there is no window. Closing here
    // destroys a window that got no context, so the next attempt starts with both pointers null.
    if (_context == nullptr) {
        close();
        return false;
    }
    return true;
}

bool GlWindow::open(const std::string& title, int width, int height, bool hidden, bool fullscreen) {
    // Releases any earlier pair first; otherwise its pointers would be overwritten, and the old
    // context would make a failed attempt look successful.
    close();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                         (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    SDL_DisplayMode desktop;
    // If the desktop mode cannot be read, the requested size is kept.
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Made at the screen's size at once: without a window manager nothing would resize it.
        width = desktop.w;
        height = desktop.h;
    }
    // The second attempt runs only when the first has failed and cleaned up after itself.
    if (tryOpen(title, width, height, flags, true) || tryOpen(title, width, height, flags, false)) {
        return true;
    }
    std::fprintf(stderr,
                 "qz::GlWindow::open: cannot open a %d x %d window with OpenGL ES 2.0 or "
                 "OpenGL 2.1 and a %d-bit stencil (%s)\n",
                 width, height, GLView::getGLContextAttrs().stencilBits, SDL_GetError());
    return false;
}

void GlWindow::close() {
    // The context goes before the window it was made for. Clearing both pointers makes a repeated
    // close harmless, as when the destructor runs after an explicit one.
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
}

void GlWindow::getDrawableSize(int& width, int& height) const {
    // The size is in pixels, which on a high-density display can exceed the window size: at a
    // scale of 2, an 800 x 600 window has a 1600 x 1200 surface.
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

}  // namespace qz
