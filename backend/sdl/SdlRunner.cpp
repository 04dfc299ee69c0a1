/*
 * Brings up SDL, text, sound, the window and the GL renderer, then drives the director frame by
 * frame until something ends the run. run() opens the window on first use, hands the renderer and
 * a view to the director, launches the delegate and enters loop(), which handles events, advances
 * the game, shows the picture and waits. The window outlives run(); close(), called by the
 * destructor, takes everything down. Sizes come in two units: window units for input and the view,
 * pixels for drawing and screenshots.
 */
#include "backend/sdl/SdlRunner.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "backend/gles2/GlRenderer.h"
#include "backend/sdl/QuitRequest.h"
#include "backend/sdl/ScreenCapture.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlImageDecoder.h"
#include "backend/sdl/SdlTextRasterizer.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/DesignViewport.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/TapSchedule.h"
#include "engine/renderer/TextRasterizer.h"

namespace qz {

SdlRunner::SdlRunner(std::string title, int windowWidth, int windowHeight)
    : _title(std::move(title)), _windowWidth(windowWidth), _windowHeight(windowHeight) {}

SdlRunner::~SdlRunner() {
    close();
}

// On failure, the parts already made stay in their members until close() removes them. The window
// comes before the renderer because the renderer needs a current GL context.
bool SdlRunner::open(const RunOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "qz::SdlRunner: cannot start SDL video (%s); is a display available "
                     "(DISPLAY, or run under xvfb-run)?\n",
                     SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // SDL falls back to an invisible surface when it finds no display.
        std::fprintf(stderr,
                     "qz::SdlRunner: no display found, so the window is invisible (SDL video "
                     "driver \"%s\"); set DISPLAY or run under xvfb-run\n",
                     driver);
    }
    IMG_Init(IMG_INIT_PNG);
    _textRasterizer = new SdlTextRasterizer();
    // The rasterizer is registered by raw pointer while this class keeps ownership, so close() has
    // to unregister it before deleting it.
    TextRasterizer::setInstance(_textRasterizer);
    if (!options.mute) {
        AudioEngine::setBackend(std::make_unique<SdlAudio>());
        _audioInstalled = true;
    }
    // A positive width replaces both constructor sizes, so the height in the options has to be
    // valid too.
    if (options.windowWidth > 0) {
        _windowWidth = options.windowWidth;
        _windowHeight = options.windowHeight;
    }
    if (!_window.open(_title, _windowWidth, _windowHeight, false, options.fullscreen)) {
        return false;
    }
    // A full screen has the size of the desktop, not the one asked for.
    SDL_GetWindowSize(_window.getWindow(), &_windowWidth, &_windowHeight);
    // Without vsync the loop paces itself.
    SDL_GL_SetSwapInterval(1);
    _renderer = new GlRenderer(std::make_unique<SdlImageDecoder>());
    return _renderer->init();
}

// Copes with an open() that stopped halfway, since the parts are tested before they are taken
// down. The order matters: GL objects go before the window and its context, and the sound backend
// goes before SDL is shut down.
void SdlRunner::close() {
    Director* director = Director::getInstance();
    // Another renderer that was set on the director meanwhile is left in place.
    if (_renderer != nullptr && director->getRenderer() == _renderer) {
        // The caches let go of their textures while the GL context still exists.
        director->setRenderer(nullptr);
    }
    delete _renderer;
    _renderer = nullptr;
    _window.close();
    if (_audioInstalled) {
        AudioEngine::setBackend(nullptr);
        _audioInstalled = false;
    }
    if (_textRasterizer != nullptr) {
        TextRasterizer::setInstance(nullptr);
        delete _textRasterizer;
        _textRasterizer = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        IMG_Quit();
        // Audio that someone else opened stays theirs to close.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

std::string SdlRunner::getWindowTitle() const {
    return _window.getWindow() != nullptr ? SDL_GetWindowTitle(_window.getWindow()) : "";
}

float SdlRunner::getGameTime() const {
    return _gameTime;
}

// Measured in pixels, so on a high-density screen it can be larger than _windowWidth and
// _windowHeight. Before the window opens there is no surface to measure.
Size SdlRunner::getScreenSize() const {
    int width = 0;
    int height = 0;
    _window.getDrawableSize(width, height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

// Does nothing outside run(), when there is no delegate to tell. It shares _lifecycle with the
// window events, so both routes agree on the current state.
void SdlRunner::enterBackground() {
    if (_application != nullptr) {
        _lifecycle.setInBackground(true, _application);
    }
}

void SdlRunner::enterForeground() {
    if (_application != nullptr) {
        _lifecycle.setInBackground(false, _application);
    }
}

int SdlRunner::run(Application* application, const RunOptions& options) {
    if (application == nullptr) {
        std::fprintf(stderr,
                     "qz::SdlRunner::run: no application delegate; construct the game's "
                     "delegate first\n");
        return 1;
    }
    // Has to come before open(), because the GL context is created with these attributes.
    application->initGLContextAttrs();
    // Stays 1 when the window cannot open or the delegate refuses to launch; only loop() replaces
    // it.
    int exitCode = 1;
    // A window left from an earlier run is used again, and then the options for size, fullscreen
    // and mute have no effect, as open() alone reads them.
    if (_window.getWindow() != nullptr || open(options)) {
        Director* director = Director::getInstance();
        director->setRenderer(_renderer);
        director->setOpenGLView(GLView::createWithRect(
            _title,
            Rect(0.f, 0.f, static_cast<float>(_windowWidth), static_cast<float>(_windowHeight))));
        // A design size that is already set is kept; the default only fills in a missing one, so
        // that launch code and the viewport have an area to work with.
        if (director->getWinSize().width <= 0.f || director->getWinSize().height <= 0.f) {
            director->setDesignResolutionSize(DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT,
                                              ResolutionPolicy::EXACT_FIT);
        }
        // Set before the launch so that enterBackground() and enterForeground() already reach the
        // delegate from inside it.
        _application = application;
        if (application->applicationDidFinishLaunching()) {
            exitCode = loop(application, options);
        } else {
            std::fprintf(stderr, "qz::SdlRunner::run: the application refused to launch\n");
        }
        // Scenes let go of their textures while the GL context still exists.
        director->reset();
        _application = nullptr;
    }
    return exitCode;
}

bool SdlRunner::handleEvent(const SDL_Event& event, Application* application) {
    if (event.type == SDL_QUIT) {
        return false;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            return false;
        }
        // SDL sends RESIZED for changes made from outside and SIZE_CHANGED for those made by the
        // program as well. A size corrected by keepDesignShape() therefore still reaches the view.
        if (event.window.event == SDL_WINDOWEVENT_RESIZED) {
            keepDesignShape(event.window.data1, event.window.data2);
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            describeWindowSize(event.window.data1, event.window.data2);
        }
        _lifecycle.handle(event.window, application);
        return true;
    }
    int width = 0;
    int height = 0;
    // Input is scaled by the window's size in its own units, not in pixels, because mouse
    // positions come in those units.
    SDL_GetWindowSize(_window.getWindow(), &width, &height);
    Director* director = Director::getInstance();
    _input.handle(event, width, height, director->getWinSize(), director->getEventDispatcher());
    return true;
}

void SdlRunner::keepDesignShape(int width, int height) {
    const Uint32 flags = SDL_GetWindowFlags(_window.getWindow());
    // The screen or the window manager decides those sizes; bars keep the shape there.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    int keptWidth = width;
    int keptHeight = height;
    // The last size goes in beside the new one, and keepShape changes the new one in place. The
    // result becomes the last size for the next resize.
    DesignViewport::keepShape(_windowWidth, _windowHeight, keptWidth, keptHeight,
                              Director::getInstance()->getWinSize());
    _windowWidth = keptWidth;
    _windowHeight = keptHeight;
    // A size that already fits is not set again, which would only cause needless window changes.
    if (keptWidth != width || keptHeight != height) {
        SDL_SetWindowSize(_window.getWindow(), keptWidth, keptHeight);
    }
}

void SdlRunner::describeWindowSize(int width, int height) {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (view != nullptr) {
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
}

// The order within a frame matters: quit requests, events and scheduled taps come before
// mainLoop(), so the frame being made already reflects them.
int SdlRunner::loop(Application* application, const RunOptions& options) {
    Director* director = Director::getInstance();
    TapSchedule taps(options.taps);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 frameStart = SDL_GetPerformanceCounter();
    // The first frame has no earlier one to measure against, so it counts as one regular interval.
    float dt = director->getAnimationInterval();
    _gameTime = 0.f;
    for (;;) {
        if (QuitRequest::take()) {
            return 0;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (!handleEvent(event, application)) {
                return 0;
            }
        }
        taps.update(_gameTime, director->getEventDispatcher());
        int pixelWidth = 0;
        int pixelHeight = 0;
        // Asked anew each frame, since a resize or a move to another screen can change the pixel
        // size.
        _window.getDrawableSize(pixelWidth, pixelHeight);
        _renderer->setTarget(pixelWidth, pixelHeight, director->getWinSize());

        // The two counters show afterwards whether mainLoop() really ran a frame and whether the
        // renderer drew one, which need not happen on each pass.
        const unsigned framesBefore = director->getTotalFrames();
        const unsigned drawnBefore = _renderer->getFrameCount();
        director->mainLoop(dt);
        // Game time stands still when no frame was counted, so taps and the screenshot are timed
        // by the game and not by the clock.
        if (director->getTotalFrames() != framesBefore) {
            _gameTime += dt;
        }
        if (_renderer->getFrameCount() != drawnBefore) {
            // The picture is read before the swap, because the back buffer's contents are
            // undefined after it. It is also taken only from a pass that drew something.
            if (options.wantsScreenshot() && _gameTime >= options.screenshotAfterSeconds) {
                return ScreenCapture::savePng(options.screenshotPath, pixelWidth, pixelHeight) ? 0
                                                                                               : 1;
            }
            SDL_GL_SwapWindow(_window.getWindow());
        }

        const double interval = director->getAnimationInterval();
        double elapsed =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        // Whatever the work and a vsync wait left of the interval is slept away. The cast drops
        // fractions: with an interval of 1/60 s and 10 ms used, 6.67 ms becomes a delay of 6 ms.
        if (elapsed < interval) {
            SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000.0));
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured again after the delay, from one frame start to the next, so that dt includes
        // the sleep and any oversleeping.
        elapsed = static_cast<double>(now - frameStart) / ticksPerSecond;
        frameStart = now;
        // After a long stall the game moves on by at most MAX_FRAME_SECONDS, so it falls behind
        // the clock instead of leaping ahead.
        dt = std::min(static_cast<float>(elapsed), MAX_FRAME_SECONDS);
    }
}

}  // namespace qz
