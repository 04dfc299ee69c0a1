/*
 * Drives buttons with simulated touches in a headless scene and checks that a widget tree can be
 * cloned. The fixture stacks a button above a layer that claims the touches it is offered, so two
 * counters tell which of the two took a touch. The parameterised gestures and the taps go through
 * the runner, while one test sends began, moved and ended to the dispatcher itself so that it can
 * look at the button between them. The clone test needs no scene and compares the widgets alone.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace qz {
namespace {

// A 200 x 100 button centred at (360, 600) over a layer that claims whatever reaches it.
class UiButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        Scene* scene = Scene::create();
        Layer* below = Layer::create();
        auto* listener = EventListenerTouchOneByOne::create();
        // Claiming the touch here makes the counter a measure of what the button let through: a
        // touch the button takes leaves it at 0.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBelow;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, below);
        scene->addChild(below, 0);
        button = Button::create();
        // Turned off before the size is set, so that the button keeps 200 x 100 instead of a size
        // taken from its content. The gestures rely on the resulting bounds, x 260 to 460 and y
        // 550 to 650.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(200, 100));
        button->setPosition(360, 600);
        button->addClickEventListener([this](Ref*) { ++clicks; });
        scene->addChild(button, 1);
        runner.runScene(scene);
    }

    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }

    HeadlessRunner runner;
    Button* button = nullptr;
    int clicks = 0;
    int touchesBelow = 0;
};

// One row: the button's state, where the finger goes down and comes up, and what both counters
// must hold afterwards.
struct Gesture {
    const char* name;
    bool enabled;
    bool visible;
    Vec2 down;
    Vec2 up;
    int clicks;
    int touchesBelow;
};

// googletest prints a parameter through this operator, so a failing gesture is reported by its
// name.
std::ostream& operator<<(std::ostream& out, const Gesture& g) {
    return out << g.name;
}

class UiButtonGestureTest : public UiButtonTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(UiButtonGestureTest, ClicksOnlyForAPressReleasedInsideAndSwallowsWhatItTakes) {
    const Gesture& g = GetParam();
    button->setEnabled(g.enabled);
    button->setVisible(g.visible);
    runner.drag(g.down, g.up, 5);
    EXPECT_EQ(clicks, g.clicks);
    EXPECT_EQ(touchesBelow, g.touchesBelow);
}

// The slide from (300, 580) to (440, 630) stays within the bounds and clicks. The drag to y = 800
// ends 150 above the top edge, so it gives no click, yet the layer counts nothing either, because
// the button had claimed the touch when it began. In the last three rows the button refuses the
// touch at its start, so the layer gets it.
INSTANTIATE_TEST_SUITE_P(
    Gestures, UiButtonGestureTest,
    ::testing::Values(Gesture{"TapInside", true, true, {360, 600}, {360, 600}, 1, 0},
                      Gesture{"SlideWithinBounds", true, true, {300, 580}, {440, 630}, 1, 0},
                      Gesture{"DragOutCancels", true, true, {360, 600}, {360, 800}, 0, 0},
                      Gesture{"TapOutsideGoesBelow", true, true, {100, 100}, {100, 100}, 0, 1},
                      Gesture{"DisabledIgnores", false, true, {360, 600}, {360, 600}, 0, 1},
                      Gesture{"HiddenIgnores", true, false, {360, 600}, {360, 600}, 0, 1}));

TEST_F(UiButtonTest, ShowsItIsPressedOnlyWhileHeldOverIt) {
    dispatcher()->dispatchTouchBegan(0, Vec2(360, 600));
    EXPECT_TRUE(button->isHighlighted());
    // At y = 900 the finger is outside but the touch still belongs to the button, which is why
    // coming back to y = 610 lights it again and the release there clicks.
    dispatcher()->dispatchTouchMoved(0, Vec2(360, 900));
    EXPECT_FALSE(button->isHighlighted());
    dispatcher()->dispatchTouchMoved(0, Vec2(360, 610));
    EXPECT_TRUE(button->isHighlighted());
    dispatcher()->dispatchTouchEnded(0, Vec2(360, 610));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, AClickMayRemoveTheButton) {
    // Both this listener and the fixture's add to clicks, so the single click expected after the
    // first tap also needs this one to take the other's place.
    button->addClickEventListener([this](Ref* sender) {
        ++clicks;
        // The scene may hold the last reference, so the button can go away while its own click is
        // being handled. The test does not use the button pointer after this.
        static_cast<Node*>(sender)->removeFromParent();
    });
    runner.tap(Vec2(360, 600));
    EXPECT_EQ(clicks, 1);
    // The same point now has no button over it, so this tap falls through to the layer.
    runner.tap(Vec2(360, 600));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(UiButtonTest, ABreakInTheListenersFromCleanupIsMendedWhenTheButtonEntersAgain) {
    // The extra reference carries the button over the moment when no parent holds it. It is given
    // back once the scene owns the button again.
    button->retain();
    button->removeFromParent();
    Director::getInstance()->getRunningScene()->addChild(button, 1);
    button->release();
    runner.tap(Vec2(360, 600));
    EXPECT_EQ(clicks, 1);
}

TEST(UiWidgetCloneTest, CopiesNamesPropertiesAndWidgetChildren) {
    Button* model = Button::create();
    model->setName("btn_gift");
    model->setTag(12);
    model->ignoreContentAdaptWithSize(false);
    model->setContentSize(Size(120, 80));
    model->setPosition(100, 200);
    model->setScale(1.5f);
    model->setTitleText("Open");
    Text* label = Text::create("x3", "", 20);
    label->setName("lbl");
    label->setPosition(10, 20);
    model->addChild(label);
    ImageView* mark = ImageView::create();
    mark->setName("ig_mark");
    label->addChild(mark, 3);

    // The cast shows that the clone has the model's own type and is not a plain widget.
    auto* copy = dynamic_cast<Button*>(model->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, model);
    EXPECT_EQ(copy->getName(), "btn_gift");
    EXPECT_EQ(copy->getTag(), 12);
    EXPECT_EQ(copy->getContentSize(), Size(120, 80));
    EXPECT_EQ(copy->getPosition(), Vec2(100, 200));
    EXPECT_FLOAT_EQ(copy->getScale(), 1.5f);
    EXPECT_EQ(copy->getTitleText(), "Open");
    auto* labelCopy = dynamic_cast<Text*>(copy->getChildByName("lbl"));
    ASSERT_NE(labelCopy, nullptr);
    EXPECT_NE(labelCopy, label);
    EXPECT_EQ(labelCopy->getString(), "x3");
    EXPECT_EQ(labelCopy->getPosition(), Vec2(10, 20));
    // The mark sits two levels down, under the label, so finding it shows that cloning goes on
    // into the children's children.
    auto* markCopy = Widget::seekByName<ImageView>(copy, "ig_mark");
    ASSERT_NE(markCopy, nullptr);
    EXPECT_NE(markCopy, mark);
    EXPECT_EQ(markCopy->getLocalZOrder(), 3);
    // The model still has its label: children are copied, not moved over to the clone.
    EXPECT_EQ(model->getChildrenCount(), 1);
}

}  // namespace
}  // namespace qz
