#pragma once

#include "engine/base/Types.h"
#include "engine/platform/Runner.h"

namespace qz {

class Application;
class Scene;

// Drives the real game without a window: fixed 1/60 s frames as fast as they run, and input
// injected in design coordinates through the engine's own event dispatcher. Installs the headless
// backend and resets the director when made and when destroyed, so each run starts and leaves
// clean.
class HeadlessRunner : public Runner {
  public:
    static constexpr float FRAME_INTERVAL = 1.f / 60.f;

    HeadlessRunner();
    ~HeadlessRunner() override;
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // The start-up the platform would do, then one frame so the first scene is running.
    // False when there is no delegate or it refuses to launch.
    bool launch(Application* application);
    // Runs (or replaces the running scene with) `scene`, then one frame so it is running.
    void runScene(Scene* scene);

    // Launches, then runs frames until the options' scripted taps are all delivered. A screenshot
    // is refused: nothing is drawn.
    int run(Application* application, const RunOptions& options) override;
    float getGameTime() const override { return _gameTime; }
    // The design size: the headless screen is the design itself.
    Size getScreenSize() const override;

    void step(int frames = 1);
    // Whole frames, at least `seconds` of them.
    void runFor(float seconds);

    // Finger down for one frame, then up, then one more frame for the reaction.
    void tap(const Vec2& designPoint);
    // Down at `from`, moving in a straight line over `frames` frames, up at `to`, one frame more.
    void drag(const Vec2& from, const Vec2& to, int frames);
    // The phone's back key, then one frame.
    void pressBack();
    void enterBackground() override;
    void enterForeground() override;

  private:
    static constexpr int TOUCH_ID = 0;

    Application* _application = nullptr;
    float _gameTime = 0.f;
};

}  // namespace qz
