/*
 * Runs the title screen in a headless runner, feeds it touches, keys and simulated time, and
 * checks which scene is running and how often the host was called. Tests start with open(),
 * because the button position, the event dispatch and the scene checks rely on the title being the
 * running scene. A test that brings its own layout has to write it under dir before that call.
 */
#include "scene/StartScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backend/headless/HeadlessRunner.h"
#include "effects/MyCCBIHelper.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "scene/LevelSelectScene.h"
#include "support/GameWorldTest.h"

namespace {

// The test's folder comes first, so a layout written there stands in for the
// real title.
class StartSceneTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MyCCBIHelper::loadPlistFiles();
        runner = std::make_unique<qz::HeadlessRunner>();
    }

    std::string ownFolder() const override { return dir; }

    // The layer of the running title scene.
    StartScene* open() {
        runner->runScene(StartScene::createScene());
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        // Both an empty scene and a front child of another type come back as null, so tests assert
        // on the result before using it.
        return scene->getChildren().empty()
                   ? nullptr
                   : dynamic_cast<StartScene*>(scene->getChildren().front());
    }

    // The button's position is in its parent's coordinates, so the parent does the conversion to
    // world space. The layout needs btn_play under the layer's first child.
    static qz::Vec2 playButtonPoint(StartScene* title) {
        qz::Node* root = title->getChildren().front();
        qz::Node* play = root->getChildByName("btn_play");
        return play->getParent()->convertToWorldSpace(play->getPosition());
    }
};

TEST_F(StartSceneTest, TwoQuickTapsOnPlayStartOneFadeToTheMap) {
    StartScene* title = open();
    ASSERT_NE(title, nullptr);
    const qz::Vec2 play = playButtonPoint(title);
    qz::EventDispatcher* touches = qz::Director::getInstance()->getEventDispatcher();
    // No frame runs between the two taps, so the second arrives before the scene can change. The
    // single showPopWindow call at the end shows that it had no effect.
    for (int tap = 0; tap < 2; ++tap) {
        touches->dispatchTouchBegan(0, play);
        touches->dispatchTouchEnded(0, play);
    }
    runner->step();

    auto* fade = dynamic_cast<qz::TransitionFade*>(qz::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.6f);
    // Taken while the fade is still running: the 1 s run outlasts the 0.6 s fade, after which this
    // very scene has to be the running one.
    qz::Scene* map = fade->getInScene();
    runner->runFor(1.f);
    EXPECT_EQ(qz::Director::getInstance()->getRunningScene(), map);
    EXPECT_NE(LevelSelectScene::_instance, nullptr);
    EXPECT_EQ(host->timesCalled("showPopWindow"), 1);
}

TEST_F(StartSceneTest, ThePromotionalWindowIsAskedForATenthOfASecondAfterTheTap) {
    StartScene* title = open();
    ASSERT_NE(title, nullptr);
    runner->tap(playButtonPoint(title));
    // Two halves of 0.05 s bracket the delay: nothing after the first, one call once they add up
    // to 0.1 s.
    runner->runFor(0.05f);
    EXPECT_EQ(host->timesCalled("showPopWindow"), 0);
    runner->runFor(0.05f);
    EXPECT_EQ(host->timesCalled("showPopWindow"), 1);
}

TEST_F(StartSceneTest, BackAndBackspaceAskTheHostToConfirmQuittingAndGoNoFurther) {
    struct Case {
        qz::EventKeyboard::KeyCode key;
        int exitPrompts;
        bool propagates;
    };
    const Case cases[] = {
        {qz::EventKeyboard::KeyCode::KEY_BACK, 1, false},
        {qz::EventKeyboard::KeyCode::KEY_BACKSPACE, 1, false},
        {qz::EventKeyboard::KeyCode::KEY_NONE, 0, true},
    };
    StartScene* title = open();
    ASSERT_NE(title, nullptr);
    qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
    bool reachedScene = false;
    // Attached to the scene, which is the title layer's parent, so it hears a key release only
    // when the title lets it through. KEY_NONE proves that the listener does work.
    auto* beneath = qz::EventListenerKeyboard::create();
    beneath->onKeyReleased = [&](qz::EventKeyboard::KeyCode, qz::Event*) { reachedScene = true; };
    qz::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        beneath, scene);

    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Counts and the flag carry over between cases, so both are reset before the next key.
        host->clear();
        reachedScene = false;
        qz::Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(c.key);
        runner->runFor(0.5f);
        EXPECT_EQ(host->timesCalled("exitAlert"), c.exitPrompts);
        EXPECT_EQ(reachedScene, c.propagates);
        EXPECT_EQ(qz::Director::getInstance()->getRunningScene(), scene) << "the game goes on";
    }
}

TEST_F(StartSceneTest, AnAniChildWithoutATimelineKeepsStillWhileItsSiblingTurns) {
    std::filesystem::create_directories(dir + "/res");
    // The temporary stream closes at the end of this statement, so the layout is completely on
    // disk before open() reads it.
    std::ofstream(dir + "/res/StartScene.csb") << R"({"version": 1, "root": {
        "type": "Node", "name": "root", "size": [720, 1200], "children": [
          {"type": "Button", "name": "btn_play", "normal": "res/ui/Start/btn_play.png",
           "position": [360, 260], "size": [300, 120]},
          {"type": "Node", "name": "ani", "children": [
            {"type": "Node", "name": "turning", "tag": 21, "position": [100, 100],
             "timeline": {"duration": 60, "tracks": [{"tag": 21, "rotation": [[0, 0], [60, 360]]}]}},
            {"type": "Node", "name": "still", "tag": 22, "position": [200, 300]}]}]}})";
    StartScene* title = open();
    ASSERT_NE(title, nullptr);
    qz::Node* ani = title->getChildren().front()->getChildByName("ani");
    ASSERT_NE(ani, nullptr);
    runner->runFor(0.25f);

    // The track turns 360 degrees in 60 frames, 6 per frame. At 60 frames a second, 0.25 s is 15
    // frames or 90 degrees, and the tolerance of 12 allows two frames either way.
    EXPECT_NEAR(ani->getChildByName("turning")->getRotation(), 90.f, 12.f);
    qz::Node* still = ani->getChildByName("still");
    EXPECT_EQ(still->getRotation(), 0.f);
    EXPECT_EQ(still->getPosition(), qz::Vec2(200, 300));
}

}  // namespace
