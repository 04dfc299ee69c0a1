#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace qz {
namespace {

class FakeGame : public Application {
  public:
    explicit FakeGame(bool launches) : _launches(launches) {}

    bool applicationDidFinishLaunching() override {
        hooks.push_back("launched");
        Director::getInstance()->runWithScene(Scene::create());
        return _launches;
    }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }

    std::vector<std::string> hooks;

  private:
    bool _launches;
};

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

TEST(HeadlessRunnerTest, RunForStepsWholeFixedFrames) {
    HeadlessRunner runner;
    runner.runScene(Scene::create());
    const unsigned before = Director::getInstance()->getTotalFrames();
    runner.runFor(1.0f);
    EXPECT_EQ(Director::getInstance()->getTotalFrames() - before, 60u);
    runner.runFor(0.01f);
    EXPECT_EQ(Director::getInstance()->getTotalFrames() - before, 61u);
}

}  // namespace
}  // namespace qz
