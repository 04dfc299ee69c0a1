/*
 * Checks the headless runner as the host of a game: launching a delegate, passing on the app
 * hooks, stepping fixed frames and playing scripted input. Two small delegates stand in for games;
 * one records its app hooks and can refuse to start, the other records the touches its scene
 * receives. The runner calls the delegate, the delegate gives the Director a scene, and the tests
 * read the outcome from the delegate's record, the Director or the return value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/RunOptions.h"
#include "engine/scene/Scene.h"

namespace qz {
namespace {

class FakeGame : public Application {
  public:
    explicit FakeGame(bool launches) : _launches(launches) {}

    bool applicationDidFinishLaunching() override {
        hooks.push_back("launched");
        // The scene is queued even when the launch is about to be refused, so a refusal is told by
        // the return value alone.
        Director::getInstance()->runWithScene(Scene::create());
        return _launches;
    }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }

    std::vector<std::string> hooks;

  private:
    bool _launches;
};

// Constructing the delegate is enough to make it the Application instance. After launch its scene
// is already running, with no step in between.
TEST(HeadlessRunnerTest, LaunchRunsTheDelegatesFirstSceneAndForwardsAppHooks) {
    HeadlessRunner runner;
    FakeGame game(true);
    EXPECT_EQ(Application::getInstance(), &game);
    ASSERT_TRUE(runner.launch(&game));
    ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_TRUE(Director::getInstance()->getRunningScene()->isRunning());
    runner.enterBackground();
    runner.enterForeground();
    EXPECT_EQ(game.hooks, (std::vector<std::string>{"launched", "background", "foreground"}));
}

TEST(HeadlessRunnerTest, LaunchFailsWhenTheDelegateRefuses) {
    HeadlessRunner runner;
    FakeGame game(false);
    EXPECT_FALSE(runner.launch(&game));
    EXPECT_FALSE(runner.launch(nullptr));
}

// Time is rounded up to whole frames of 1/60 s: 1.0 s gives 60, and 0.01 s, which is 0.6 of a
// frame, still gives one.
TEST(HeadlessRunnerTest, RunForStepsWholeFixedFrames) {
    HeadlessRunner runner;
    runner.runScene(Scene::create());
    // Counting from here leaves out any frames already spent on starting the scene.
    const unsigned before = Director::getInstance()->getTotalFrames();
    runner.runFor(1.0f);
    EXPECT_EQ(Director::getInstance()->getTotalFrames() - before, 60u);
    runner.runFor(0.01f);
    EXPECT_EQ(Director::getInstance()->getTotalFrames() - before, 61u);
}

// A game whose first scene logs every touch phase with its design point and game time.
class TouchLoggingGame : public Application {
  public:
    // Keeps a reference, so the runner has to outlive the game; the test declares it first for
    // that reason.
    explicit TouchLoggingGame(const Runner& runner) : _runner(runner) {}

    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            log("began", touch);
            return true;
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) { log("moved", touch); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { log("ended", touch); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, scene);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::vector<std::string> touches;

  private:
    void log(const char* phase, const Touch* touch) {
        // The point is cut to whole units for the text. " late" is added from 0.5 s of game time
        // on, which tells input scripted for 0.6 s from input scripted for 0.1 s without depending
        // on the exact frame.
        const Vec2 at = touch->getLocation();
        touches.push_back(std::string(phase) + " " + std::to_string(int(at.x)) + "," +
                          std::to_string(int(at.y)) +
                          (_runner.getGameTime() >= 0.5f ? " late" : ""));
    }

    const Runner& _runner;
};

// The drag at 0.6 s is listed before the tap at 0.1 s, yet the tap must arrive first. The drag
// shows up as one move straight to its end point. With the script played out, run returns 0 by
// itself, at 0.6 s of game time or later.
TEST(HeadlessRunnerTest, RunDeliversTheScriptedTapsAndDragsInTimeOrderThenEnds) {
    HeadlessRunner runner;
    TouchLoggingGame game(runner);
    RunOptions options;
    options.taps.push_back({Vec2(30, 40), 0.6f, true, Vec2(50, 40)});
    options.taps.push_back({Vec2(10, 20), 0.1f, false, Vec2()});
    Runner& anyRunner = runner;
    EXPECT_EQ(anyRunner.run(&game, options), 0);
    EXPECT_EQ(game.touches,
              (std::vector<std::string>{"began 10,20", "ended 10,20", "began 30,40 late",
                                        "moved 50,40 late", "ended 50,40 late"}));
    EXPECT_GE(anyRunner.getGameTime(), 0.6f);
    EXPECT_EQ(anyRunner.getScreenSize(), Director::getInstance()->getWinSize());
}

// Both refusals return 1. The screenshot is turned down before the delegate is launched, which the
// empty hook list proves.
TEST(HeadlessRunnerTest, RunRefusesAScreenshotAndADelegateThatWillNotStart) {
    HeadlessRunner runner;
    RunOptions screenshot;
    screenshot.screenshotPath = "shot.png";
    FakeGame game(true);
    EXPECT_EQ(runner.run(&game, screenshot), 1);
    EXPECT_TRUE(game.hooks.empty());
    FakeGame refusing(false);
    EXPECT_EQ(runner.run(&refusing, RunOptions()), 1);
}

}  // namespace
}  // namespace qz
