#pragma once

#include "engine/scene/Scene.h"

namespace qz {

// Stands in for the scene stack's top while one scene gives way to another. The outgoing scene
// is told at once that it is leaving, the two swap (exit, enter) half-way, and at the end the
// incoming scene is told it has arrived and takes the transition's place.
class TransitionScene : public Scene {
  public:
    ~TransitionScene() override;

    bool initWithDuration(float duration, Scene* inScene);
    Scene* getInScene() const { return _inScene; }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;
    // Draws the scene that is showing: the outgoing one until half-way, then the incoming one.
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

  protected:
    TransitionScene() = default;
    // 0 when the transition starts, 1 when it ends.
    float getProgress() const;

  private:
    void swapScenes();
    void finish();

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.f;
    float _elapsed = 0.f;
    bool _swapped = false;
    bool _cleanupOutScene = true;
    bool _finished = false;
};

}  // namespace qz
