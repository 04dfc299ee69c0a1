#pragma once

#include <SDL.h>

#include <string>

#include "backend/sdl/GlWindow.h"
#include "backend/sdl/SdlInput.h"
#include "backend/sdl/SdlLifecycle.h"
#include "engine/platform/Runner.h"

namespace qz {

class Application;
class GlRenderer;
class SdlTextRasterizer;

// The desktop platform: one window with a GL ES 2.0 context (desktop GL 2.1 where ES is
// missing) described to the director by a GLView, the design area as large as fits with its shape
// kept (a window the user resizes keeps the design's shape), real-time frames paced to the
// director's animation interval, input, TTF text, SDL_mixer sound and the delegate's background
// and foreground hooks.
class SdlRunner : public Runner {
  public:
    static constexpr int DEFAULT_WINDOW_WIDTH = 480;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 800;

    // The window and its GL context live until the runner is destroyed, so destroy it after the
    // delegate and anything else that may still hold a texture.
    explicit SdlRunner(std::string title = "Quenzel", int windowWidth = DEFAULT_WINDOW_WIDTH,
                       int windowHeight = DEFAULT_WINDOW_HEIGHT);
    ~SdlRunner() override;
    SdlRunner(const SdlRunner&) = delete;
    SdlRunner& operator=(const SdlRunner&) = delete;

    // Asks the delegate for its context attributes, opens the window, sets its GLView on the
    // director, launches the delegate and runs frames until the window is closed, a quit is
    // requested (QuitRequest) or the screenshot is written, then ends every scene. Returns the exit
    // code: 0, or 1 when the window cannot open, the delegate refuses to launch or the screenshot
    // cannot be written (each said on stderr).
    int run(Application* application, const RunOptions& options) override;
    float getGameTime() const override;
    Size getScreenSize() const override;
    // As the window losing and regaining its focus does.
    void enterBackground() override;
    void enterForeground() override;

    // The title the window shows ("" before it opens).
    std::string getWindowTitle() const;
    // The renderer the director draws with (null before the window opens).
    GlRenderer* getRenderer() const { return _renderer; }
    SDL_Window* getWindow() const { return _window.getWindow(); }

  private:
    bool open(const RunOptions& options);
    void close();
    // False when the event asks to quit.
    bool handleEvent(const SDL_Event& event, Application* application);
    int loop(Application* application, const RunOptions& options);
    // After the user resized the window to width x height.
    void keepDesignShape(int width, int height);
    // The window's size as the GLView tells the game.
    void describeWindowSize(int width, int height);

    std::string _title;
    // The window's size in its own units as last asked for: at opening, or to keep the design's
    // shape after a resize.
    int _windowWidth;
    int _windowHeight;
    GlWindow _window;
    GlRenderer* _renderer = nullptr;
    SdlTextRasterizer* _textRasterizer = nullptr;
    // The audio engine plays through SDL_mixer while the window is open.
    bool _audioInstalled = false;
    SdlInput _input;
    SdlLifecycle _lifecycle;
    // The delegate being run, between its launch and the end of run().
    Application* _application = nullptr;
    float _gameTime = 0.f;
};

}  // namespace qz
