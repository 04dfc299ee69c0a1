/*
 * Runs an application in an SDL window. run() opens the window, renderer, text and audio backends
 * if there is no window yet, connects the renderer to the Director, launches the application and
 * stays in loop() until a quit event or a screenshot ends it. Each turn of the loop feeds input,
 * advances the Director by the measured frame time, shows what was drawn and waits out the rest of
 * the frame. close() takes everything down again, in an order that keeps the GL context alive
 * until its users have let go.
 */
#include "backend/sdl/SdlRunner.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/ScreenCapture.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlRunOptions.h"
#include "backend/sdl/SdlTextRasterizer.h"
#include "backend/sdl/TapSchedule.h"
#include "core/Application.h"
#include "core/Director.h"
#include "platform/AudioEngine.h"
#include "renderer/TextRasterizer.h"

namespace qz {

// Opens nothing yet; the size and title are kept until open() creates the window.
SdlRunner::SdlRunner(std::string title, int windowWidth, int windowHeight)
    : _title(std::move(title)), _windowWidth(windowWidth), _windowHeight(windowHeight) {}

SdlRunner::~SdlRunner() {
    close();
}

bool SdlRunner::open() {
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
    TextRasterizer::setInstance(_textRasterizer);
    AudioEngine::setBackend(std::make_unique<SdlAudio>());
    _audioInstalled = true;
    // A failure from here on leaves the backends installed above in place; close() removes them,
    // at the latest from the destructor.
    if (!_window.open(_title, _windowWidth, _windowHeight)) {
        return false;
    }
    // Without vsync the loop paces itself.
    SDL_GL_SetSwapInterval(1);
    // Comes after the window, because GL calls need a current context.
    _renderer = new GlRenderer();
    return _renderer->init();
}

// Each part is checked and then cleared, so this also works after an open() that failed halfway
// and when called a second time, as the destructor may do.
void SdlRunner::close() {
    Director* director = Director::getInstance();
    // A renderer that someone else has given the Director since then is left in place.
    if (_renderer != nullptr && director->getRenderer() == _renderer) {
        // The caches let go of their textures while the GL context still exists.
        director->setRenderer(nullptr);
    }
    delete _renderer;
    _renderer = nullptr;
    _window.close();
    // The flag keeps a runner that never got as far as installing audio from removing another
    // backend.
    if (_audioInstalled) {
        AudioEngine::setBackend(nullptr);
        _audioInstalled = false;
    }
    if (_textRasterizer != nullptr) {
        // The shared pointer is cleared first, so it does not point at a deleted object.
        TextRasterizer::setInstance(nullptr);
        delete _textRasterizer;
        _textRasterizer = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        IMG_Quit();
        // Audio that someone else opened stays theirs to close.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // SDL as a whole is shut down only when no other subsystem is still in use.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

std::string SdlRunner::getWindowTitle() const {
    return _window.getWindow() != nullptr ? SDL_GetWindowTitle(_window.getWindow()) : "";
}

int SdlRunner::run(Application* application, const SdlRunOptions& options) {
    if (application == nullptr) {
        std::fprintf(stderr,
                     "qz::SdlRunner::run: no application delegate; construct the game's "
                     "delegate first\n");
        return 1;
    }
    // Must come before open(), since SDL reads GL attributes when the window and its context are
    // created.
    application->initGLContextAttrs();
    // Stays 1 when the window cannot be opened or the application refuses to launch.
    int exitCode = 1;
    if (_window.getWindow() != nullptr || open()) {
        Director* director = Director::getInstance();
        director->setRenderer(_renderer);
        // Gives the application a usable design size at launch, without overriding one that was
        // set earlier.
        if (director->getWinSize().width <= 0.f || director->getWinSize().height <= 0.f) {
            director->setDesignResolutionSize(DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT,
                                              ResolutionPolicy::EXACT_FIT);
        }
        if (application->applicationDidFinishLaunching()) {
            exitCode = loop(application, options);
        } else {
            std::fprintf(stderr, "qz::SdlRunner::run: the application refused to launch\n");
        }
        // Scenes let go of their textures while the GL context still exists.
        director->reset();
    }
    return exitCode;
}

// Returns false when the loop should end, for a quit request or a closed window. Other window
// events go to the lifecycle handler and the remaining events to the input handler.
bool SdlRunner::handleEvent(const SDL_Event& event, Application* application) {
    if (event.type == SDL_QUIT) {
        return false;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            return false;
        }
        _lifecycle.handle(event.window, application);
        return true;
    }
    // Asked for at each event, so touches still map to the design size after the window is
    // resized.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.getWindow(), &width, &height);
    Director* director = Director::getInstance();
    _input.handle(event, width, height, director->getWinSize(), director->getEventDispatcher());
    return true;
}

int SdlRunner::loop(Application* application, const SdlRunOptions& options) {
    Director* director = Director::getInstance();
    TapSchedule taps;
    for (const SdlRunOptions::Tap& tap : options.taps) {
        if (tap.isDrag) {
            taps.addDrag(tap.designPoint, tap.dragTo, tap.atSeconds);
        } else {
            taps.add(tap.designPoint, tap.atSeconds);
        }
    }
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 frameStart = SDL_GetPerformanceCounter();
    // No frame has been measured yet, so the first one is given the nominal interval.
    float dt = director->getAnimationInterval();
    float gameTime = 0.f;
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (!handleEvent(event, application)) {
                return 0;
            }
        }
        // Scripted input comes after the real events and before the frame, so the frame starting
        // at this game time already sees it.
        taps.update(gameTime, director->getEventDispatcher());
        int pixelWidth = 0;
        int pixelHeight = 0;
        _window.getDrawableSize(pixelWidth, pixelHeight);
        // Set anew each frame because the drawable size can change. It is in pixels, which on
        // high-density displays can outnumber the window units used for input.
        _renderer->setTarget(pixelWidth, pixelHeight, director->getWinSize());

        const unsigned framesBefore = director->getTotalFrames();
        const unsigned drawnBefore = _renderer->getFrameCount();
        director->mainLoop(dt);
        // Game time moves only when the Director counted a frame, so scheduled taps and the
        // screenshot wait while it does not.
        if (director->getTotalFrames() != framesBefore) {
            gameTime += dt;
        }
        // Without a newly drawn frame there is nothing to show or capture. The capture happens
        // before the swap, after which the back buffer's contents are undefined.
        if (_renderer->getFrameCount() != drawnBefore) {
            if (options.wantsScreenshot() && gameTime >= options.screenshotAfterSeconds) {
                return ScreenCapture::savePng(options.screenshotPath, pixelWidth, pixelHeight) ? 0
                                                                                               : 1;
            }
            SDL_GL_SwapWindow(_window.getWindow());
        }

        const double interval = director->getAnimationInterval();
        double elapsed =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        if (elapsed < interval) {
            // The cast drops part milliseconds: with an interval of 16.67 ms and 4.2 ms spent,
            // 12.47 ms are left and the delay asks for 12.
            SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000.0));
        }
        // Measured again after the wait, so dt covers the whole turn, including the delay and any
        // vsync wait. The cap keeps a long stall from reaching the game as one huge step.
        const Uint64 now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - frameStart) / ticksPerSecond;
        frameStart = now;
        dt = std::min(static_cast<float>(elapsed), MAX_FRAME_SECONDS);
    }
}

}  // namespace qz
