/*
 * Feeds touches to a vertical scroll view under the headless runner and checks how its container
 * moves while dragged, after release and past its ends. The fixture is also the view's delegate
 * and records each container position it hears. Tests drag with dragBy, lift the finger with
 * release and wait with settle. The container's y runs from -1800, showing the top of the content,
 * to 0, showing the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace qz {
namespace {

// A full-screen view over 3000 units of content, starting half way up (container y -900).
class UiScrollViewTest : public ::testing::Test, public ScrollViewDelegate {
  protected:
    void SetUp() override {
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        Scene* scene = Scene::create();
        view = ScrollView::create();
        view->setContentSize(Size(720, 1200));
        view->setInnerContainerSize(Size(720, 3000));
        // Needs both sizes to be set: the travel is 3000 - 1200 = 1800, and half of it gives y
        // -900.
        view->jumpToPercentVertical(50);
        view->setDelegate(this);
        scene->addChild(view);
        runner.runScene(scene);
        // Drops whatever the setup itself reported, so tests count only their own scrolls.
        heard.clear();
    }

    void scrollViewDidScroll(ScrollView* scrolled) override {
        heard.push_back(scrolled->getInnerContainerPosition().y);
    }

    float containerY() const { return view->getInnerContainerPosition().y; }
    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }

    // Finger down at `from`, moved in `steps` even steps of `dy` one frame apart, not released.
    void dragBy(const Vec2& from, float dy, int steps) {
        dispatcher()->dispatchTouchBegan(0, from);
        for (int i = 1; i <= steps; ++i) {
            // A frame passes before each move, which spreads the moves over time and gives the
            // drag a speed. None passes after the last move, so a release straight afterwards is a
            // fling.
            runner.step();
            dispatcher()->dispatchTouchMoved(0, from + Vec2(0, dy * static_cast<float>(i)));
        }
    }
    void release(const Vec2& at) { dispatcher()->dispatchTouchEnded(0, at); }
    // Steps until the view rests; false when it is still moving after `limit` frames.
    bool settle(int limit = 600) {
        for (int i = 0; i < limit && view->isScrolling(); ++i) {
            runner.step();
        }
        return !view->isScrolling();
    }

    HeadlessRunner runner;
    ScrollView* view = nullptr;
    std::vector<float> heard;
};

TEST_F(UiScrollViewTest, TheContainerFollowsTheFinger) {
    dragBy(Vec2(360, 300), 40, 10);
    EXPECT_FLOAT_EQ(containerY(), -900 + 400);
    release(Vec2(360, 700));
}

TEST_F(UiScrollViewTest, AFlungViewCoastsAfterReleaseThenStops) {
    dragBy(Vec2(360, 300), 40, 10);
    release(Vec2(360, 700));
    const float atRelease = containerY();
    runner.step(5);
    EXPECT_GT(containerY(), atRelease);
    ASSERT_TRUE(settle());
    const float rest = containerY();
    // The coast has to carry the view a visible distance, yet the next check keeps it from resting
    // beyond the bottom at 0.
    EXPECT_GT(rest, atRelease + 100);
    EXPECT_LE(rest, 0.f);
    runner.step(30);
    EXPECT_FLOAT_EQ(containerY(), rest);
}

TEST_F(UiScrollViewTest, AFingerThatRestsBeforeReleaseLeavesNoSpeed) {
    dragBy(Vec2(360, 300), 40, 10);
    // The finger stays down without moving for 20 frames, so the speed of the drag must be
    // forgotten by the time it lifts.
    runner.step(20);
    release(Vec2(360, 700));
    const float atRelease = containerY();
    runner.step(10);
    EXPECT_FLOAT_EQ(containerY(), atRelease);
}

// A drag past one end: dy is the finger's movement per frame and end is the container y to come
// back to.
struct Pull {
    const char* name;
    float dy;
    float end;
};

class UiScrollViewBounceTest : public UiScrollViewTest,
                               public ::testing::WithParamInterface<Pull> {};

TEST_P(UiScrollViewBounceTest, DraggingPastAnEndSpringsBackToThatEnd) {
    const Pull& pull = GetParam();
    dragBy(Vec2(360, 600), pull.dy, 20);
    // The finger travels 1600, which is 700 more than the 900 to either end. Only 50 is required,
    // so the test leaves open how strongly the view resists being pulled too far.
    EXPECT_GT(std::abs(containerY() - pull.end), 50.f);
    // Resting first takes away the fling, so the spring alone brings the view back.
    runner.step(20);
    release(Vec2(360, 600 + 20 * pull.dy));
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(containerY(), pull.end);
}

// Up past the bottom of the content (y 0) and down past its top (1200 - 3000).
INSTANTIATE_TEST_SUITE_P(Ends, UiScrollViewBounceTest,
                         ::testing::Values(Pull{"Bottom", 80, 0}, Pull{"Top", -80, -1800}),
                         [](const ::testing::TestParamInfo<Pull>& p) { return p.param.name; });

TEST_F(UiScrollViewTest, TheDelegateHearsEveryScroll) {
    dragBy(Vec2(360, 300), 40, 10);
    // One report for each of the ten moves.
    EXPECT_EQ(heard.size(), 10u);
    release(Vec2(360, 700));
    ASSERT_TRUE(settle());
    ASSERT_GT(heard.size(), 10u);
    EXPECT_FLOAT_EQ(heard.back(), containerY());
    // A position set by code must be reported just like a drag.
    view->setInnerContainerPosition(Vec2(0, -100));
    EXPECT_FLOAT_EQ(heard.back(), -100.f);
}

TEST_F(UiScrollViewTest, ADragThatBeginsOnAButtonScrollsInsteadOfClicking) {
    Button* button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(300, 300));
    // The container is at -900, so this shows at (360, 300).
    button->setPosition(360, 1200);
    int clicks = 0;
    button->addClickEventListener([&clicks](Ref*) { ++clicks; });
    view->addChild(button);
    dragBy(Vec2(360, 300), 10, 10);
    // The button reaches from y 150 to 450 on screen, so the finger is still over it at 400. The
    // click is missing because the view scrolled, not because the finger left the button.
    release(Vec2(360, 400));
    EXPECT_EQ(clicks, 0);
    // The first move of 10 already scrolls by the full 10, so no distance is swallowed before the
    // drag starts.
    EXPECT_FLOAT_EQ(heard.front(), -890.f);
    settle();
    // The button has moved with the container, so its present place on screen is worked out after
    // the view has come to rest.
    runner.tap(button->convertToWorldSpaceAR(Vec2::ZERO));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollViewTest, ChildrenOutsideTheViewTakeNoTouches) {
    Button* button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(100, 100));
    // At y 2500 in the content, 1600 on screen: above the view.
    button->setPosition(360, 2500);
    int clicks = 0;
    button->addClickEventListener([&clicks](Ref*) { ++clicks; });
    view->addChild(button);
    // The point is inside the button itself, so only the clipping of the view can refuse it. The
    // same point is accepted once clipping is off.
    EXPECT_FALSE(button->hitTest(Vec2(360, 1600)));
    view->setClippingEnabled(false);
    EXPECT_TRUE(button->hitTest(Vec2(360, 1600)));
}

}  // namespace
}  // namespace qz
