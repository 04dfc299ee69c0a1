/*
 * Runs a timed change between two scenes, itself being a scene that holds a reference to both.
 * Entering it schedules a clock, a swap at half time and a finish, which hands the incoming scene
 * to the director. visit() draws the outgoing scene before the swap and the incoming one after it,
 * with the transition's own drawing following.
 */
#include "engine/scene/TransitionScene.h"

#include <cstdio>

#include "engine/core/Director.h"

namespace qz {

TransitionScene::~TransitionScene() {
    if (_inScene != nullptr) {
        _inScene->release();
    }
    if (_outScene != nullptr) {
        _outScene->release();
    }
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (inScene == nullptr) {
        std::fprintf(stderr,
                     "qz::TransitionScene::initWithDuration: null incoming scene; create the "
                     "scene before the transition\n");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    // Zero, negative and NaN durations all become 0.
    _duration = duration > 0.f ? duration : 0.f;
    _inScene = inScene;
    _inScene->retain();
    // The outgoing scene is whatever runs at this moment, possibly none, so a transition should be
    // created while that scene is still running.
    _outScene = Director::getInstance()->getRunningScene();
    if (_outScene != nullptr) {
        _outScene->retain();
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Pushed over the outgoing scene, it comes back later and must keep its state.
    _cleanupOutScene = Director::getInstance()->isSendCleanupToScene();
    if (_outScene != nullptr && _outScene->isRunning()) {
        _outScene->onExitTransitionDidStart();
    }
    schedule([this](float dt) { _elapsed += dt; }, 0.f, "qz.transition.clock");
    // With a duration of 2, the swap comes at 1 and the finish at 2.
    scheduleOnce([this](float) { swapScenes(); }, _duration / 2.f, "qz.transition.swap");
    scheduleOnce([this](float) { finish(); }, _duration, "qz.transition.finish");
}

void TransitionScene::onExit() {
    Scene::onExit();
    // After finish() the incoming scene must keep running, so it is not exited here.
    if (_finished) {
        return;
    }
    // Interrupted (the director was reset): neither scene may stay running.
    if (_outScene != nullptr && _outScene->isRunning()) {
        _outScene->onExit();
        if (_cleanupOutScene) {
            _outScene->cleanup();
        }
    }
    if (_inScene->isRunning()) {
        _inScene->onExit();
    }
}

void TransitionScene::swapScenes() {
    if (_outScene != nullptr && _outScene->isRunning()) {
        _outScene->onExit();
        if (_cleanupOutScene) {
            _outScene->cleanup();
        }
    }
    _inScene->onEnter();
    _swapped = true;
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    Scene* showing = _swapped ? _inScene : _outScene;
    if (showing != nullptr) {
        showing->visit(renderer, parentToWorld);
    }
    Scene::visit(renderer, parentToWorld);
}

float TransitionScene::getProgress() const {
    // Avoids dividing by zero; an instant transition counts as complete.
    if (_duration <= 0.f) {
        return 1.f;
    }
    return _elapsed >= _duration ? 1.f : _elapsed / _duration;
}

void TransitionScene::finish() {
    // Set before replaceScene(), since the onExit() that follows relies on it.
    _finished = true;
    _inScene->onEnterTransitionDidFinish();
    Director::getInstance()->replaceScene(_inScene);
}

}  // namespace qz
