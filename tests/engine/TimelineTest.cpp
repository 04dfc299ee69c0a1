/*
 * Plays a keyframed timeline on a small node tree under the headless runner and checks the child's
 * values, the playhead and the end callback. The timeline runs on root and reaches the child
 * through its tag, which the track carries. Pose tests jump to a frame and read the child
 * directly, while playback tests step the runner one frame at a time.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "backend/headless/HeadlessRunner.h"
#include "engine/actions/Timeline.h"
#include "engine/actions/TimelineTrack.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace qz {
namespace {

// Must be the same on the track and on the child, or the keyframes find no node to change.
constexpr int CHILD_TAG = 7;

// A 60-frame animation of the child: it moves and grows over the first 30 frames, turns and
// fades over all 60, and disappears at frame 45.
Timeline* makeTimeline() {
    TimelineTrack track(CHILD_TAG);
    track.addPosition(0, Vec2(0, 0));
    track.addPosition(30, Vec2(100, 50));
    track.addScale(0, 1, 1);
    track.addScale(30, 2, 3);
    track.addRotation(0, 0);
    track.addRotation(60, 90);
    track.addOpacity(0, 255);
    track.addOpacity(60, 0);
    track.addVisible(0, true);
    // Visibility is not blended: it holds its value until frame 45 and then switches.
    track.addVisible(45, false);
    Timeline* timeline = Timeline::create(60);
    timeline->addTrack(track);
    return timeline;
}

struct Pose {
    int frame;
    Vec2 position;
    float scaleY;
    float rotation;
    int opacity;
    bool visible;
};

// Names a failing case by its frame instead of by raw bytes.
std::ostream& operator<<(std::ostream& out, const Pose& pose) {
    return out << "frame " << pose.frame;
}

class TimelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = Node::create();
        child = Node::create();
        child->setTag(CHILD_TAG);
        root->addChild(child);
        Scene* scene = Scene::create();
        scene->addChild(root);
        runner.runScene(scene);
    }

    HeadlessRunner runner;
    Node* root = nullptr;
    Node* child = nullptr;
};

class TimelinePoseTest : public TimelineTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(TimelinePoseTest, ChildTakesTheTweenedKeyframeValuesAtTheFrame) {
    const Pose& pose = GetParam();
    Timeline* timeline = makeTimeline();
    root->runAction(timeline);
    // No runner step follows, so the jump itself has to put the values on the child.
    timeline->gotoFrameAndPause(pose.frame);
    EXPECT_FLOAT_EQ(child->getPositionX(), pose.position.x);
    EXPECT_FLOAT_EQ(child->getPositionY(), pose.position.y);
    EXPECT_FLOAT_EQ(child->getScaleY(), pose.scaleY);
    EXPECT_FLOAT_EQ(child->getRotation(), pose.rotation);
    EXPECT_EQ(child->getOpacity(), pose.opacity);
    EXPECT_EQ(child->isVisible(), pose.visible);
}

// At frame 15 the move is half done, giving x 50 and y scale 1 + 2 * 0.5 = 2, and the turn a
// quarter done, 90 / 4 = 22.5. Opacity is rounded to the nearest whole number: 191.25 gives 191,
// 127.5 gives 128 and 63.75 gives 64. After frame 30, position and scale keep their last keyframe.
INSTANTIATE_TEST_SUITE_P(Frames, TimelinePoseTest,
                         ::testing::Values(Pose{0, {0, 0}, 1, 0, 255, true},
                                           Pose{15, {50, 25}, 2, 22.5f, 191, true},
                                           Pose{30, {100, 50}, 3, 45, 128, true},
                                           Pose{45, {100, 50}, 3, 67.5f, 64, false},
                                           Pose{60, {100, 50}, 3, 90, 0, false}));

TEST_F(TimelineTest, PlaysAFramePerSixtiethAndCallsTheEndOnceWithoutLooping) {
    Timeline* timeline = makeTimeline();
    int ends = 0;
    timeline->setLastFrameCallFunc([&ends] { ++ends; });
    // Play is requested before the timeline has a node here and after it in the looping test; both
    // orders have to work.
    timeline->gotoFrameAndPlay(0, false);
    root->runAction(timeline);
    runner.step(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_FLOAT_EQ(child->getPositionX(), 50.f);
    EXPECT_EQ(ends, 0);
    // 15 + 45 reaches frame 60, the last one, where the callback fires and play stops.
    runner.step(45);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timeline->isPlaying());
    // Further frames must neither repeat the callback nor move the playhead off 60.
    runner.step(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(child->getOpacity(), 0);
}

TEST_F(TimelineTest, LoopingWrapsToTheStartAndCallsTheEndEveryPass) {
    Timeline* timeline = makeTimeline();
    int ends = 0;
    timeline->setLastFrameCallFunc([&ends] { ++ends; });
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    // 130 steps are two full passes of 60 and 10 more, hence two ends and frame 10.
    runner.step(130);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, RunningItAgainOnItsNodeStillStepsOneFramePerFrame) {
    Timeline* timeline = makeTimeline();
    timeline->setTag(CHILD_TAG);
    root->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    // What a screen does with a child's own timeline: find it, run it, play it.
    auto* found = dynamic_cast<Timeline*>(root->getActionByTag(CHILD_TAG));
    ASSERT_EQ(found, timeline);
    // The timeline is already on this node. Were it added a second time, it would advance twice
    // per step and stand at frame 20 below.
    root->runAction(found);
    found->gotoFrameAndPlay(0, true);
    runner.step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1);
}

TEST_F(TimelineTest, TheEndCallbackMayRemoveTheAnimatedNode) {
    Timeline* timeline = makeTimeline();
    // Takes the node away while its own timeline is being stepped, so the step must cope with
    // losing its target.
    timeline->setLastFrameCallFunc([this] { root->removeFromParentAndCleanup(true); });
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(40, false);
    // Frame 60 comes after 20 steps; the last five run with the node already gone.
    runner.step(25);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildrenCount(), 0);
}

TEST_F(TimelineTest, CloneCopiesTheTracksButNotThePlayState) {
    Timeline* timeline = makeTimeline();
    // The original is playing from frame 20, so a copy that took over its state would fail the
    // last two checks.
    timeline->gotoFrameAndPlay(20, false);
    Timeline* copy = timeline->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 60);
    EXPECT_EQ(copy->getTracks().size(), 1u);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->getCurrentFrame(), 0);
}

}  // namespace
}  // namespace qz
