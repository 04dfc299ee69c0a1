#pragma once

#include <functional>
#include <vector>

#include "engine/base/Types.h"

namespace qz {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// How the design resolution maps onto the window; the whole design area is always visible.
enum class ResolutionPolicy { EXACT_FIT };

// Owns the scene stack and steps the world one frame at a time. Scene changes requested during
// a frame take effect at that frame's scene-switching step.
class Director {
  public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // Not owned; the renderer used while no other is set, installed by the program's backend (the
    // headless one's recorder). Without any, nothing is drawn and no texture is made.
    void setFallbackRenderer(Renderer* renderer);
    // Not owned; null puts the fallback renderer back. Textures belong to the
    // renderer that made them, so a change drops the texture, sprite-frame and font caches, and
    // a renderer must outlive every texture it made (reset the director before removing it).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return _renderer; }

    // Retained; the window the game draws into, null until a host or the delegate sets one.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }

    void runWithScene(Scene* scene);
    // The running scene waits underneath, exited but not cleaned up.
    void pushScene(Scene* scene);
    // With only one scene left, no scene runs afterwards.
    void popScene();
    void replaceScene(Scene* scene);
    void popToRootScene();
    Scene* getRunningScene() const { return _runningScene; }
    // Whether the scene being left is cleaned up (replace, pop) or kept (push).
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    void setAnimationInterval(float seconds) { _animationInterval = seconds; }
    float getAnimationInterval() const { return _animationInterval; }
    // While stopped, mainLoop does nothing at all.
    void stopAnimation() { _animationStopped = true; }
    void startAnimation() { _animationStopped = false; }
    // While paused, schedules and actions stand still; scene changes still happen.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    // Each frame steps the scheduler and the actions this many times by the frame's time: the
    // same play, faster, as the steps are the same (at least 1).
    void setStepsPerFrame(int steps) { _stepsPerFrame = steps > 1 ? steps : 1; }
    int getStepsPerFrame() const { return _stepsPerFrame; }

    void setDesignResolutionSize(float width, float height,
                                 ResolutionPolicy policy = ResolutionPolicy::EXACT_FIT);
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

    // One frame: scheduler, actions, scene switching, drawing of the running scene, frame-end
    // listeners, the store's commit, then the autorelease pool.
    void mainLoop(float dt);
    // Called in the order added, at the end of every frame.
    void addFrameEndListener(std::function<void()> listener);
    unsigned getTotalFrames() const { return _totalFrames; }
    // False where nobody looks at the frames (the simulator): effects that only show something,
    // particles and skeleton poses, then keep their clocks and skip the rest.
    void setFramesSeen(bool seen) { _framesSeen = seen; }
    bool areFramesSeen() const { return _framesSeen; }

    // Ends every scene and drops all schedules, actions, event and frame-end listeners, so that
    // a test starts from nothing. The design resolution stays.
    void reset();

  private:
    Director();

    void switchScene();

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    Renderer* _fallbackRenderer = nullptr;
    Renderer* _renderer = nullptr;
    GLView* _view = nullptr;

    std::vector<Scene*> _sceneStack;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _switchPending = false;
    bool _sendCleanupToScene = false;

    float _animationInterval = 1.f / 60.f;
    bool _animationStopped = false;
    bool _paused = false;
    int _stepsPerFrame = 1;
    Size _designSize;
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::EXACT_FIT;
    std::vector<std::function<void()>> _frameEndListeners;
    unsigned _totalFrames = 0;
    bool _framesSeen = true;
};

}  // namespace qz
