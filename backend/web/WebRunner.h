#pragma once

#include <memory>
#include <string>

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Runner.h"

namespace qz {

class GlRenderer;
class TextRasterizer;

// The browser platform: a WebGL 1 context on the page's canvas (8 stencil bits for clipping, no
// alpha), kept at the design's shape as large as the page allows and sharp at the screen's pixel
// density; frames on the browser's animation frames; touch, mouse and Escape as the back key;
// the browser's back button as the back key; Web Audio; the tab hidden as the background. After
// every frame that saved progress, the browser file system is written to the browser's storage.
//
// A page never blocks, so run() starts the frames and returns at once: keep the runner, the
// delegate and everything they use alive for as long as the page lives.
class WebRunner : public Runner {
  public:
    explicit WebRunner(std::string canvasSelector = "#canvas");
    ~WebRunner() override;
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // 0 once frames run; 1, with the reason shown in the page, when the browser cannot draw
    // (no WebGL) or the delegate refuses to launch.
    int run(Application* application, const RunOptions& options) override;
    float getGameTime() const override { return _gameTime; }
    Size getScreenSize() const override;
    void enterBackground() override;
    void enterForeground() override;

    // Stops the frames for good (a run that is over); the page stays as it is.
    void stop();

    // The page's input, in CSS pixels from the canvas's top-left corner; phase 0 down, 1 moved,
    // 2 up, 3 taken away by the browser. One pointer plays at a time: the page passes the first
    // finger or the mouse.
    void pointer(int phase, float x, float y, float canvasWidth, float canvasHeight);
    void backKey();
    // The page gave the canvas another size (a resized window, another pixel density): the next
    // frame reads it, so that frames in between ask the page for nothing.
    void canvasResized() { _canvasResized = true; }

    // Milliseconds the last frame's Director::mainLoop took: the game's update and drawing with
    // the WebGL calls it makes, which the browser only queues for its GPU process.
    double getLastMainLoopMs() const { return _lastMainLoopMs; }

    // The one runner the page's callbacks reach; null when none runs.
    static WebRunner* getRunning() { return s_running; }

  private:
    static void frameThunk(void* runner);
    bool open(const RunOptions& options);
    void frame();
    void readCanvasSize();

    static WebRunner* s_running;
    std::string _canvasSelector;
    int _context = 0;
    GlRenderer* _renderer = nullptr;
    std::unique_ptr<TextRasterizer> _textRasterizer;
    bool _audioInstalled = false;
    Application* _application = nullptr;
    AppLifecycle _lifecycle;
    bool _canvasResized = true;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    double _lastFrameMs = 0.0;
    double _lastMainLoopMs = 0.0;
    float _gameTime = 0.f;
    unsigned _savesPersisted = 0;
};

}  // namespace qz
