/*
 * Drives the Director through a headless runner, one fixed frame at a time, and compares the
 * running scene and the logged scene hooks with what is expected. Scenes made by the fixture's
 * helper write their hooks into one shared log, so the order of entries shows the order of enter,
 * exit and cleanup across scenes. A change asked of the Director is queued, so a test has to step
 * the runner before it looks at the result. Clearing the log first leaves just the hooks of the
 * change under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeHookRecorder.h"
#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace qz {
namespace {

using Log = std::vector<std::string>;
using RecordingScene = NodeHookRecorder<Scene>;

class DirectorTest : public ::testing::Test {
  protected:
    Scene* scene(const std::string& name) { return RecordingScene::create(name, &log); }
    // Gives "none" for a null running scene, so an empty stack can be compared as a string like a
    // scene name.
    std::string running() const {
        Scene* s = director->getRunningScene();
        return s != nullptr ? s->getName() : "none";
    }

    Log log;  // outlives the runner, whose reset still reports scene hooks
    HeadlessRunner runner;
    Director* director = Director::getInstance();
};

// runWithScene only queues the scene: nothing runs until the step ends its frame, and by then both
// enter hooks have been logged.
TEST_F(DirectorTest, SceneChangesTakeEffectAtTheFrameEnd) {
    director->runWithScene(scene("a"));
    EXPECT_EQ(running(), "none");
    runner.step();
    EXPECT_EQ(running(), "a");
    EXPECT_EQ(log, (Log{"a.enter", "a.entered"}));
}

TEST_F(DirectorTest, PushPopAndReplaceKeepTheStackInOrder) {
    struct Step {
        std::function<void()> act;
        std::string expectedRunning;
        Log expectedLog;
    };
    // The rows build on each other and must stay in this order: the stack goes a, a b, a b c, a b
    // d, a b, a, empty. A scene that gets covered logs leaving and exit but no cleanup, which
    // comes when it leaves the stack for good.
    const Step steps[] = {
        {[&] { director->runWithScene(scene("a")); }, "a", {"a.enter", "a.entered"}},
        {[&] { director->pushScene(scene("b")); },
         "b",
         {"a.leaving", "a.exit", "b.enter", "b.entered"}},
        {[&] { director->pushScene(scene("c")); },
         "c",
         {"b.leaving", "b.exit", "c.enter", "c.entered"}},
        {[&] { director->replaceScene(scene("d")); },
         "d",
         {"c.leaving", "c.exit", "c.cleanup", "d.enter", "d.entered"}},
        {[&] { director->popScene(); },
         "b",
         {"d.leaving", "d.exit", "d.cleanup", "b.enter", "b.entered"}},
        {[&] { director->popScene(); },
         "a",
         {"b.leaving", "b.exit", "b.cleanup", "a.enter", "a.entered"}},
        {[&] { director->popScene(); }, "none", {"a.leaving", "a.exit", "a.cleanup"}},
    };
    for (const Step& s : steps) {
        log.clear();
        s.act();
        runner.step();
        EXPECT_EQ(running(), s.expectedRunning);
        EXPECT_EQ(log, s.expectedLog) << "then running " << s.expectedRunning;
    }
}

// "mid" already logged its exit when "top" covered it, so here it gets cleanup alone, and gets it
// before the running "top" is taken down.
TEST_F(DirectorTest, PopToRootCleansUpEveryCoveredScene) {
    director->runWithScene(scene("root"));
    runner.step();
    director->pushScene(scene("mid"));
    runner.step();
    director->pushScene(scene("top"));
    runner.step();
    log.clear();
    director->popToRootScene();
    runner.step();
    EXPECT_EQ(running(), "root");
    EXPECT_EQ(log, (Log{"mid.cleanup", "top.leaving", "top.exit", "top.cleanup", "root.enter",
                        "root.entered"}));
}

// The first step makes the fade the running scene, and its clock starts with the next frame. At 60
// frames a second, 29 more steps reach 29/60 s with no swap and the 30th reaches 0.5 s, where "a"
// ends and "b" enters. "b" logs its entered hook and becomes the running scene only after 60
// frames.
TEST_F(DirectorTest, FadeSwapsScenesHalfWayAndHandsOverAtTheEnd) {
    director->runWithScene(scene("a"));
    runner.step();
    log.clear();
    director->replaceScene(TransitionFade::create(1.0f, scene("b")));
    runner.step();
    EXPECT_EQ(log, (Log{"a.leaving"}));
    runner.step(29);
    EXPECT_EQ(log.size(), 1u);
    runner.step();  // 0.5 s
    EXPECT_EQ(log, (Log{"a.leaving", "a.exit", "a.cleanup", "b.enter"}));
    runner.step(29);
    EXPECT_NE(running(), "b");
    runner.step();  // 1.0 s
    EXPECT_EQ(running(), "b");
    EXPECT_EQ(log, (Log{"a.leaving", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
    EXPECT_TRUE(director->getRunningScene()->isRunning());
}

TEST_F(DirectorTest, PushedFadeKeepsTheCoveredSceneForLater) {
    director->runWithScene(scene("a"));
    runner.step();
    director->pushScene(TransitionFade::create(0.5f, scene("b")));
    // The extra 0.1 s covers the frame that starts the fade and the one that hands over to "b".
    runner.runFor(0.6f);
    EXPECT_EQ(running(), "b");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.cleanup"), 0);
    log.clear();
    director->popScene();
    runner.step();
    EXPECT_EQ(running(), "a");
    EXPECT_EQ(log, (Log{"b.leaving", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
}

// Stopping and pausing differ: a stopped loop counts no frames and keeps the queued scene waiting,
// while a paused one counts frames and switches scenes but runs no scheduled callbacks. The
// replacement asked for while stopped therefore takes effect after the restart.
TEST_F(DirectorTest, StoppedLoopDoesNothingAndPausedLoopStillSwitchesScenes) {
    director->runWithScene(scene("a"));
    runner.step();
    int ticks = 0;
    director->getRunningScene()->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    // Taken before the stop, so both halves measure from the same frame: five stopped steps add 0,
    // five paused ones add 5.
    const unsigned frames = director->getTotalFrames();

    director->stopAnimation();
    director->replaceScene(scene("b"));
    runner.step(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(running(), "a");
    EXPECT_EQ(director->getTotalFrames(), frames);

    director->startAnimation();
    director->pause();
    runner.step(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(running(), "b");
    EXPECT_EQ(director->getTotalFrames(), frames + 5);
}

TEST_F(DirectorTest, FrameEndListenersRunAfterTheFrameBeforeThePoolIsCleared) {
    std::vector<std::string> order;
    director->runWithScene(scene("a"));
    runner.step();
    director->getRunningScene()->scheduleOnce([&](float) { order.push_back("schedule"); }, 0,
                                              "once");
    Scene* autoreleased = Scene::create();
    // With this reference the count is 2 until the autorelease pool drops its own, which lets the
    // listener tell whether the pool has been cleared. Afterwards 1 is left, given back by the
    // release at the end.
    autoreleased->retain();
    director->addFrameEndListener([&order, autoreleased] {
        order.push_back(autoreleased->getReferenceCount() == 2 ? "end, pool not yet cleared"
                                                               : "end");
    });
    runner.step();
    EXPECT_EQ(order, (std::vector<std::string>{"schedule", "end, pool not yet cleared"}));
    EXPECT_EQ(autoreleased->getReferenceCount(), 1u);
    autoreleased->release();
}

TEST_F(DirectorTest, ResetEndsEverySceneSoTheNextTestStartsClean) {
    director->runWithScene(scene("a"));
    runner.step();
    director->pushScene(scene("b"));
    runner.step();
    log.clear();
    // Reset acts at once, with no step. The running "b" goes through leaving, exit and cleanup;
    // the covered "a" had exited before and gets cleanup alone.
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, (Log{"b.leaving", "b.exit", "b.cleanup", "a.cleanup"}));
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

}  // namespace
}  // namespace qz
