/*
 * Runs the game frame by frame: mainLoop() steps time, applies a requested scene change, draws,
 * and then does the end-of-frame work. The scene calls edit the stack and record their target in
 * _nextScene; switchScene() later exits the old scene and enters the new one, so the running scene
 * is not torn down in the middle of its own update. The stack and _runningScene each hold their
 * own reference to a scene. A change of renderer also empties the caches that depend on its
 * textures.
 */
#include "engine/core/Director.h"

#include <cstdio>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"

namespace qz {

namespace {

// False for null, since dynamic_cast of a null pointer gives null; switchScene() therefore exits
// the old scene itself when no scene follows.
bool isTransition(const Scene* scene) {
    return dynamic_cast<const TransitionScene*>(scene) != nullptr;
}

bool refuseNull(const Scene* scene, const char* where) {
    if (scene == nullptr) {
        std::fprintf(stderr, "qz::Director::%s: null scene; check the scene's create()\n", where);
        return true;
    }
    return false;
}

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released at exit still reach the scheduler and dispatcher.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()) {}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) {
        return;
    }
    if (view != nullptr) {
        view->retain();
    }
    if (_view != nullptr) {
        _view->release();
    }
    _view = view;
}

void Director::setFallbackRenderer(Renderer* renderer) {
    // Compared before the assignment, so that a different renderer set explicitly stays in use.
    // Both pointers start null, so the first fallback installed becomes the current renderer at
    // once.
    const bool usingFallback = _renderer == _fallbackRenderer;
    _fallbackRenderer = renderer;
    if (usingFallback) {
        setRenderer(nullptr);
    }
}

void Director::setRenderer(Renderer* renderer) {
    Renderer* next = renderer != nullptr ? renderer : _fallbackRenderer;
    if (next == _renderer) {
        return;
    }
    // The caches are emptied while the renderer that made their textures is still the current one.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    BMFontConfiguration::purgeCache();
    TextureCache::getInstance()->removeAllTextures();
    _renderer = next;
}

void Director::runWithScene(Scene* scene) {
    if (refuseNull(scene, "runWithScene")) {
        return;
    }
    // The stack is tested too, because a scene pushed earlier in this frame is already on it but
    // not yet running.
    if (_runningScene != nullptr || !_sceneStack.empty()) {
        std::fprintf(stderr,
                     "qz::Director::runWithScene: a scene is already running; use replaceScene "
                     "or pushScene\n");
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (refuseNull(scene, "pushScene")) {
        return;
    }
    // This reference belongs to the stack; switchScene() takes another for _runningScene.
    scene->retain();
    _sceneStack.push_back(scene);
    _sendCleanupToScene = false;
    _nextScene = scene;
    _switchPending = true;
}

void Director::popScene() {
    if (_sceneStack.empty()) {
        return;
    }
    // If this is the running scene it survives the release, as _runningScene keeps its own
    // reference until the switch.
    _sceneStack.back()->release();
    _sceneStack.pop_back();
    _sendCleanupToScene = true;
    // Null is a valid target once the last scene is popped, which is why _switchPending, not
    // _nextScene, tells that a switch is due.
    _nextScene = _sceneStack.empty() ? nullptr : _sceneStack.back();
    _switchPending = true;
}

void Director::replaceScene(Scene* scene) {
    if (refuseNull(scene, "replaceScene")) {
        return;
    }
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    scene->retain();
    _sceneStack.back()->release();
    _sceneStack.back() = scene;
    _sendCleanupToScene = true;
    _nextScene = scene;
    _switchPending = true;
}

// With menu, level and shop stacked and shop running, shop and level leave the stack, level is
// cleaned up here, and menu becomes the next scene. If the running scene is the only one left,
// switchScene() finds nothing to change.
void Director::popToRootScene() {
    // The scenes above the root and below the top were exited when covered; the top is left
    // to the scene switch.
    while (_sceneStack.size() > 1) {
        Scene* scene = _sceneStack.back();
        _sceneStack.pop_back();
        if (scene != _runningScene) {
            scene->cleanup();
        }
        scene->release();
    }
    if (!_sceneStack.empty()) {
        _sendCleanupToScene = true;
        _nextScene = _sceneStack.back();
        _switchPending = true;
    }
}

void Director::switchScene() {
    // The request is cleared before any scene hook runs, so a scene change asked for in onEnter()
    // or onExit() stays pending for the next frame.
    Scene* next = _nextScene;
    _nextScene = nullptr;
    _switchPending = false;
    if (next == _runningScene) {
        return;
    }
    Scene* previous = _runningScene;
    // A transition takes over the outgoing scene's exit itself.
    if (previous != nullptr && !isTransition(next)) {
        // A scene that is no longer running has had its exit calls and must not get them twice.
        if (previous->isRunning()) {
            previous->onExitTransitionDidStart();
            previous->onExit();
        }
        if (_sendCleanupToScene) {
            previous->cleanup();
        }
    }
    _runningScene = next;
    if (next != nullptr) {
        next->retain();
        // A scene that was already entered, such as the incoming one of a transition, is not
        // entered again.
        if (!next->isRunning()) {
            next->onEnter();
            next->onEnterTransitionDidFinish();
        }
    }
    // Released last: this may be the final reference, and the hooks above run while the old scene
    // still exists.
    if (previous != nullptr) {
        previous->release();
    }
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    _designSize = Size(width, height);
    _resolutionPolicy = policy;
}

void Director::mainLoop(float dt) {
    if (_animationStopped) {
        // The host may still write while the game is in the background (an advert's reward),
        // and may end the process there: what it wrote is saved at once.
        UserDefault::commitPendingFrame();
        return;
    }
    // _paused is read before each step, so a callback that pauses the game also stops the
    // remaining steps of this frame. With 3 steps and a dt of 0.02 the world advances by 0.06
    // seconds in three equal updates.
    for (int step = 0; step < _stepsPerFrame && !_paused; ++step) {
        _scheduler->update(dt);
        _actionManager->update(dt);
    }
    if (_switchPending) {
        switchScene();
    }
    if (_renderer != nullptr) {
        _renderer->beginFrame(Color4B::BLACK);
        if (_runningScene != nullptr) {
            _runningScene->visit(_renderer, AffineTransform::IDENTITY);
        }
        _renderer->endFrame();
    }
    // The size is read anew each round, so a listener added by another one here is called in this
    // same frame.
    for (size_t i = 0; i < _frameEndListeners.size(); ++i) {
        _frameEndListeners[i]();
    }
    UserDefault::commitPendingFrame();
    // Cleared after drawing and the listeners, so objects autoreleased during the frame are still
    // usable there.
    AutoreleasePool::getInstance()->clear();
    ++_totalFrames;
}

void Director::addFrameEndListener(std::function<void()> listener) {
    _frameEndListeners.push_back(std::move(listener));
}

// The renderer, its fallback and the frames-seen flag also survive a reset.
void Director::reset() {
    Scene* running = _runningScene;
    _runningScene = nullptr;
    if (running != nullptr) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    for (Scene* scene : _sceneStack) {
        // The running scene is usually on the stack as well; it was exited and cleaned up above,
        // so only the stack's reference is dropped for it.
        if (scene != running) {
            // Only the incoming scene of an interrupted transition can still be running here.
            if (scene->isRunning()) {
                scene->onExit();
            }
            scene->cleanup();
        }
        scene->release();
    }
    _sceneStack.clear();
    // The reference _runningScene held, kept until the loop above has finished comparing against
    // it.
    if (running != nullptr) {
        running->release();
    }
    _nextScene = nullptr;
    _switchPending = false;
    _sendCleanupToScene = false;
    // Done after the scenes have ended, so that whatever their exit hooks scheduled is dropped as
    // well.
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _frameEndListeners.clear();
    setOpenGLView(nullptr);
    _animationInterval = 1.f / 60.f;
    _animationStopped = false;
    _paused = false;
    _stepsPerFrame = 1;
    _totalFrames = 0;
    AutoreleasePool::getInstance()->clear();
}

}  // namespace qz
