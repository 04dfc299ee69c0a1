/*
 * Runs the game by calling the director's main loop with a fixed time step. The step method is the
 * one place where frames run and game time advances; launching, changing scenes and injecting
 * input all act first and then step, so the game gets a frame to react. Launch comes first, since
 * it stores the application that the background and foreground calls need and sets game time back
 * to zero.
 */
#include "backend/headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/TapSchedule.h"

namespace qz {

HeadlessRunner::HeadlessRunner() {
    HeadlessBackend::install();
    Director::getInstance()->reset();
}

HeadlessRunner::~HeadlessRunner() {
    Director::getInstance()->reset();
}

bool HeadlessRunner::launch(Application* application) {
    if (application == nullptr) {
        std::fprintf(stderr,
                     "qz::HeadlessRunner::launch: no application delegate; construct the game's "
                     "delegate first\n");
        return false;
    }
    _application = application;
    _gameTime = 0.f;
    application->initGLContextAttrs();
    if (!application->applicationDidFinishLaunching()) {
        return false;
    }
    step();
    return true;
}

void HeadlessRunner::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    // Only the first scene starts the director; once one is running, a new scene has to replace
    // it.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    step();
}

int HeadlessRunner::run(Application* application, const RunOptions& options) {
    // Refused before launch, so none of the application's start-up code runs.
    if (options.wantsScreenshot()) {
        std::fprintf(stderr,
                     "qz::HeadlessRunner::run: cannot write the screenshot \"%s\": nothing is "
                     "drawn without a window; run the desktop program for screenshots\n",
                     options.screenshotPath.c_str());
        return 1;
    }
    if (!launch(application)) {
        return 1;
    }
    TapSchedule taps(options.taps);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Launch has already run one frame, so the first update sees a game time of 1/60 s. Each
    // update is followed by a step, which gives even the last tap a frame. Without scripted taps
    // the run ends after the launch frame.
    while (!taps.isEmpty()) {
        taps.update(_gameTime, dispatcher);
        step();
    }
    return 0;
}

Size HeadlessRunner::getScreenSize() const {
    return Director::getInstance()->getWinSize();
}

void HeadlessRunner::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::getInstance()->mainLoop(FRAME_INTERVAL);
        _gameTime += FRAME_INTERVAL;
    }
}

// Rounds up to whole frames: 0.11 s is 6.6 intervals and becomes 7 frames, while 0.1 s stays at 6.
// Zero or negative time runs none.
void HeadlessRunner::runFor(float seconds) {
    // The tolerance keeps 1.0 s at 60 frames despite float rounding.
    step(static_cast<int>(std::ceil(seconds / FRAME_INTERVAL - 1e-3f)));
}

void HeadlessRunner::tap(const Vec2& designPoint) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(TOUCH_ID, designPoint);
    step();
    // The step before this puts press and release in different frames, so the game can show its
    // pressed state.
    dispatcher->dispatchTouchEnded(TOUCH_ID, designPoint);
    step();
}

void HeadlessRunner::drag(const Vec2& from, const Vec2& to, int frames) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(TOUCH_ID, from);
    // With 4 frames the moves land at 0.25, 0.5, 0.75 and 1 of the way, so the last one is exactly
    // at the end point. Stepping before each move gives the starting touch a frame of its own, and
    // the step after the loop does the same for the last move. In all, frames + 2 steps run; with
    // 0 frames there are no moves and no division.
    for (int i = 1; i <= frames; ++i) {
        step();
        dispatcher->dispatchTouchMoved(TOUCH_ID, from + (to - from) * (float(i) / float(frames)));
    }
    step();
    dispatcher->dispatchTouchEnded(TOUCH_ID, to);
    step();
}

void HeadlessRunner::pressBack() {
    // Only the release is sent; no key press comes before it.
    Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(
        EventKeyboard::KeyCode::KEY_BACK);
    step();
}

void HeadlessRunner::enterBackground() {
    if (_application == nullptr) {
        std::fprintf(stderr, "qz::HeadlessRunner::enterBackground: call launch() first\n");
        return;
    }
    // No frame is run here, unlike after the input calls; the caller decides when to step.
    _application->applicationDidEnterBackground();
}

void HeadlessRunner::enterForeground() {
    if (_application == nullptr) {
        std::fprintf(stderr, "qz::HeadlessRunner::enterForeground: call launch() first\n");
        return;
    }
    _application->applicationWillEnterForeground();
}

}  // namespace qz
