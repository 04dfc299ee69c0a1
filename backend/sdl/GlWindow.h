#pragma once

#include <SDL.h>

#include <string>

namespace qz {

// A window with a GL ES 2.0 context (desktop GL 2.1 where ES is missing) made with
// GLView::getGLContextAttrs() (RGBA8, depth 24, stencil 8 unless a delegate asked otherwise),
// current on the calling thread. SDL video must be initialised.
class GlWindow {
  public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False, with the reason on stderr, when neither kind of context can be made. Fullscreen
    // takes the desktop's whole screen at its own resolution.
    bool open(const std::string& title, int width, int height, bool hidden = false,
              bool fullscreen = false);
    void close();

    SDL_Window* getWindow() const { return _window; }
    // The GL surface in pixels (larger than the window's size on high-density screens).
    void getDrawableSize(int& width, int& height) const;

  private:
    bool tryOpen(const std::string& title, int width, int height, Uint32 flags, bool openGlEs);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

}  // namespace qz
