/*
 * Runs the game inside a browser page: it creates the WebGL context and the drawing, text and
 * audio backends, launches the application, then lets the browser call frame() for each animation
 * frame. run() opens these once and registers the runner in s_running, and the exported functions
 * at the end pass the page's touches, resizes, back button and tab visibility to that runner. Each
 * frame feeds the elapsed time to the director and has new saves written to the browser's storage.
 * Teardown stops the loop first, then removes what was installed.
 */
#include "backend/web/WebRunner.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "backend/gles2/GlRenderer.h"
#include "backend/stb/StbImageDecoder.h"
#include "backend/stb/StbTextRasterizer.h"
#include "backend/web/WebAudio.h"
#include "backend/web/WebPage.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/GLView.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/DesignViewport.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/UserDefault.h"

namespace qz {

WebRunner* WebRunner::s_running = nullptr;

WebRunner::WebRunner(std::string canvasSelector) : _canvasSelector(std::move(canvasSelector)) {}

WebRunner::~WebRunner() {
    stop();
    Director* director = Director::getInstance();
    // The director must not keep a pointer to the deleted renderer, but one that someone else has
    // set since is left alone. The renderer goes before the context, which its GL objects live in.
    if (_renderer != nullptr && director->getRenderer() == _renderer) {
        director->setRenderer(nullptr);
    }
    delete _renderer;
    if (_context > 0) {
        emscripten_webgl_destroy_context(_context);
    }
    if (_audioInstalled) {
        AudioEngine::setBackend(nullptr);
    }
    // The shared pointer is cleared here, while the rasterizer it refers to still exists; the
    // member itself is destroyed after this body.
    if (_textRasterizer != nullptr) {
        TextRasterizer::setInstance(nullptr);
    }
}

bool WebRunner::open(const RunOptions& options) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    // Without an alpha channel the page behind the canvas cannot show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    // Clipped nodes draw their masks into the stencil; WebGL gives none unless asked.
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    _context = emscripten_webgl_create_context(_canvasSelector.c_str(), &attributes);
    // A handle of zero or less is an error, not a context. It must also be made current before the
    // renderer's init can issue GL calls.
    if (_context <= 0 ||
        emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        qz_web_show_message(
            "This browser cannot draw the game: WebGL is turned off or missing. Turn on "
            "hardware acceleration in the browser's settings, or open the page in another "
            "browser.",
            1);
        return false;
    }
    _textRasterizer = std::make_unique<StbTextRasterizer>();
    TextRasterizer::setInstance(_textRasterizer.get());
    if (!options.mute) {
        AudioEngine::setBackend(std::make_unique<WebAudio>());
        // Remembered so that the destructor removes the audio backend only if this runner
        // installed one; a muted run installs none.
        _audioInstalled = true;
    }
    _renderer = new GlRenderer(std::make_unique<StbImageDecoder>());
    if (!_renderer->init()) {
        qz_web_show_message("The game's drawing could not start in this browser's WebGL.", 1);
        return false;
    }
    return true;
}

int WebRunner::run(Application* application, const RunOptions& options) {
    if (application == nullptr || s_running != nullptr) {
        std::fprintf(stderr, "qz::WebRunner::run: %s\n",
                     application == nullptr ? "no application delegate; construct it first"
                                            : "another runner drives this page already");
        return 1;
    }
    application->initGLContextAttrs();
    // A run after a failed launch finds the renderer already made and skips open().
    if (_renderer == nullptr && !open(options)) {
        return 1;
    }
    Director* director = Director::getInstance();
    director->setRenderer(_renderer);
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(_canvasSelector.c_str(), &cssWidth, &cssHeight);
    director->setOpenGLView(GLView::createWithRect(
        "Quenzel", Rect(0.f, 0.f, static_cast<float>(cssWidth), static_cast<float>(cssHeight))));
    // Gives the application a usable design size when none has been set yet; it may still choose
    // another while launching.
    if (director->getWinSize().width <= 0.f || director->getWinSize().height <= 0.f) {
        director->setDesignResolutionSize(DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT,
                                          ResolutionPolicy::EXACT_FIT);
    }
    _application = application;
    if (!application->applicationDidFinishLaunching()) {
        qz_web_show_message("The game could not start; the browser's console says why.", 1);
        director->reset();
        _application = nullptr;
        return 1;
    }
    // Read after launching, because the application may have changed the design size there.
    const Size design = director->getWinSize();
    if (qz_web_install(_canvasSelector.c_str(), design.width, design.height) == 0) {
        std::fprintf(stderr, "qz::WebRunner::run: the page has no canvas \"%s\"\n",
                     _canvasSelector.c_str());
        director->reset();
        _application = nullptr;
        return 1;
    }
    // Set only after launch and page setup have succeeded, so a failed run leaves no runner
    // registered.
    s_running = this;
    _gameTime = 0.f;
    _savesPersisted = UserDefault::getSaveCount();
    _lastFrameMs = emscripten_get_now();
    // Frame rate 0: the browser's animation frames, which also stop while the tab is hidden.
    emscripten_set_main_loop_arg(&WebRunner::frameThunk, this, 0, EM_FALSE);
    // The call above returns at once, so 0 means that the loop is scheduled, not that the game has
    // ended. The runner and the application must outlive the loop.
    return 0;
}

void WebRunner::stop() {
    // Keeps a runner that is not the active one from cancelling another's loop, and makes a second
    // stop() harmless.
    if (s_running != this) {
        return;
    }
    emscripten_cancel_main_loop();
    s_running = nullptr;
}

void WebRunner::frameThunk(void* runner) {
    static_cast<WebRunner*>(runner)->frame();
}

void WebRunner::frame() {
    Director* director = Director::getInstance();
    const double now = emscripten_get_now();
    // The step is capped: after a long stall the game advances by MAX_FRAME_SECONDS at most
    // instead of jumping ahead. A usual 16 ms gap gives 0.016.
    const float dt = std::min(static_cast<float>((now - _lastFrameMs) / 1000.0), MAX_FRAME_SECONDS);
    _lastFrameMs = now;

    // The page only marks the resize; the sizes are read here, before the target is set, so a
    // frame never changes size halfway.
    if (_canvasResized) {
        _canvasResized = false;
        readCanvasSize();
    }
    _renderer->setTarget(_pixelWidth, _pixelHeight, director->getWinSize());

    const unsigned framesBefore = director->getTotalFrames();
    const unsigned drawnBefore = _renderer->getFrameCount();
    const double loopStart = emscripten_get_now();
    director->mainLoop(dt);
    _lastMainLoopMs = emscripten_get_now() - loopStart;
    // True when this pass took the renderer's count from 0 to its first frame, so the page hears
    // of it after something has been drawn.
    if (drawnBefore == 0 && _renderer->getFrameCount() != 0) {
        qz_web_first_frame();
    }
    // Game time moves only when the director counted a frame, so a pass it skipped adds nothing.
    if (director->getTotalFrames() != framesBefore) {
        _gameTime += dt;
    }
    const unsigned saves = UserDefault::getSaveCount();
    // Comparing counts joins the saves of one frame: going from 4 to 7 asks for one write.
    if (saves != _savesPersisted) {
        _savesPersisted = saves;
        qz_web_persist_files();
    }
}

void WebRunner::readCanvasSize() {
    // Two sizes are kept apart: the canvas's own pixels for the renderer, and its CSS size for the
    // view. On a dense screen a canvas 640 wide in CSS may hold 1280 pixels.
    emscripten_get_canvas_element_size(_canvasSelector.c_str(), &_pixelWidth, &_pixelHeight);
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(_canvasSelector.c_str(), &cssWidth, &cssHeight);
    GLView* view = Director::getInstance()->getOpenGLView();
    if (view != nullptr) {
        view->setFrameSize(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
    }
}

Size WebRunner::getScreenSize() const {
    return Size(static_cast<float>(_pixelWidth), static_cast<float>(_pixelHeight));
}

void WebRunner::enterBackground() {
    if (_application != nullptr) {
        _lifecycle.setInBackground(true, _application);
        // What the background hooks saved must not wait for a frame the hidden tab never draws.
        UserDefault::commitPendingFrame();
        // _savesPersisted is not updated here, so a save counted during these hooks makes the next
        // frame ask for another write.
        qz_web_persist_files();
    }
}

void WebRunner::enterForeground() {
    if (_application != nullptr) {
        _lifecycle.setInBackground(false, _application);
        // Restarts the clock, so the time spent hidden is not counted in the next frame's step.
        _lastFrameMs = emscripten_get_now();
    }
}

void WebRunner::pointer(int phase, float x, float y, float canvasWidth, float canvasHeight) {
    Director* director = Director::getInstance();
    // The page sends the canvas size along with the point, so the mapping does not depend on a
    // resize still waiting for its frame. Adding 0.5 before the cast rounds: 359.6 becomes 360.
    const Vec2 point =
        DesignViewport::toDesign(x, y, static_cast<int>(canvasWidth + 0.5f),
                                 static_cast<int>(canvasHeight + 0.5f), director->getWinSize());
    EventDispatcher* dispatcher = director->getEventDispatcher();
    // Every pointer event carries the same id, so the game sees a single touch.
    constexpr int kTouchId = 0;
    if (phase == 0) {
        dispatcher->dispatchTouchBegan(kTouchId, point);
    } else if (phase == 1) {
        dispatcher->dispatchTouchMoved(kTouchId, point);
    } else if (phase == 2) {
        dispatcher->dispatchTouchEnded(kTouchId, point);
    } else {
        // Any phase other than 0, 1 or 2 ends the touch as cancelled.
        dispatcher->dispatchTouchCancelled(kTouchId, point);
    }
}

void WebRunner::backKey() {
    // Only the release is sent, so handlers waiting for a key press do not see the back button.
    Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(
        EventKeyboard::KeyCode::KEY_BACK);
}

}  // namespace qz

// The page's callbacks.
extern "C" {
EMSCRIPTEN_KEEPALIVE void qz_web_pointer(int phase, float x, float y, float width, float height) {
    // The page may call at any time, also before run() has finished or after stop(); without a
    // runner the event is dropped.
    if (qz::WebRunner* runner = qz::WebRunner::getRunning()) {
        runner->pointer(phase, x, y, width, height);
    }
}

EMSCRIPTEN_KEEPALIVE void qz_web_canvas_resized() {
    if (qz::WebRunner* runner = qz::WebRunner::getRunning()) {
        runner->canvasResized();
    }
}

EMSCRIPTEN_KEEPALIVE void qz_web_back() {
    if (qz::WebRunner* runner = qz::WebRunner::getRunning()) {
        runner->backKey();
    }
}

EMSCRIPTEN_KEEPALIVE void qz_web_visibility(int hidden) {
    if (qz::WebRunner* runner = qz::WebRunner::getRunning()) {
        if (hidden != 0) {
            runner->enterBackground();
        } else {
            runner->enterForeground();
        }
    }
}
}
