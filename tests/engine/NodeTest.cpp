/*
 * Exercises the scene graph with nodes driven by a headless runner: child order and lookup, space
 * conversion, cascading opacity and colour, lifecycle hooks, schedules and actions. Each test
 * constructs its HeadlessRunner before its first node, and tests that need running nodes also hand
 * it a scene. Time moves on as a test steps the runner, so ticks and updates can be compared as
 * exact counts. Small helpers turn engine results into values that one assertion can compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NodeHookRecorder.h"
#include "backend/headless/HeadlessRunner.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace qz {
namespace {

std::vector<int> childTags(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

// Children sort by rising z, and equals keep the order they were added in: z values {2, -1, 0, -1,
// 2} give tags 1, 3, then 2, then 0, 4.
struct OrderCase {
    std::vector<int> zOrders;  // child i gets tag i
    int reorderTag;            // -1: none
    int reorderZ;
    std::vector<int> expectedTags;
};

TEST(NodeTest, ChildrenAreOrderedByZThenArrival) {
    HeadlessRunner runner;
    const OrderCase cases[] = {
        {{0, 0, 0}, -1, 0, {0, 1, 2}},
        {{2, -1, 0, -1, 2}, -1, 0, {1, 3, 2, 0, 4}},
        // A re-ordered child arrives last among its new equals.
        {{0, 1, 1}, 1, 0, {0, 1, 2}},
        // Setting the z-order it already has leaves it in place.
        {{1, 1, 0}, 0, 1, {2, 0, 1}},
        {{0, 0, 0}, 0, -5, {0, 1, 2}},
        {{0, 0, 0}, 1, 5, {0, 2, 1}},
    };
    for (const OrderCase& c : cases) {
        Node* parent = Node::create();
        for (size_t i = 0; i < c.zOrders.size(); ++i) {
            parent->addChild(Node::create(), c.zOrders[i], static_cast<int>(i));
        }
        if (c.reorderTag >= 0) {
            parent->getChildByTag(c.reorderTag)->setLocalZOrder(c.reorderZ);
        }
        // No frame is stepped before this read, so getChildren() has to reflect addChild() and
        // setLocalZOrder() at once.
        EXPECT_EQ(childTags(parent), c.expectedTags);
    }
}

TEST(NodeTest, LooksUpAndRemovesChildrenByTagAndName) {
    HeadlessRunner runner;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, "bee");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(b->getParent(), parent);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    b->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST(NodeTest, UserObjectIsRetainedUntilReplaced) {
    HeadlessRunner runner;
    Node* node = Node::create();
    node->retain();
    Node* payload = Node::create();
    node->setUserObject(payload);
    runner.step();
    // The frame has dropped the autoreleased reference from create(), so the one left is what
    // setUserObject() took.
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    EXPECT_EQ(node->getUserObject(), payload);
    node->release();
}

// The expected point is local minus the anchor in points, then scaled, turned clockwise by
// rotation degrees and moved by position. With anchor (0.5, 0.5), size 20 x 10, scale 2 by 3 and
// local (20, 10), the offset (10, 5) grows to (20, 15) and lands on (120, 65) from position (100,
// 50).
struct TransformCase {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local;
    Vec2 expectedInParent;
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(NodeTest, ConvertsBetweenNodeAndWorldSpace) {
    const TransformCase cases[] = {
        {{100, 50}, {0, 0}, {20, 10}, 1, 1, 0, {5, 5}, {105, 55}},
        {{100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {10, 5}, {100, 50}},
        {{100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 3, 0, {20, 10}, {120, 65}},
        // Clockwise: the right edge's middle turns to below the anchor.
        {{100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, {20, 5}, {100, 40}},
        {{0, 0}, {1, 0}, {10, 10}, 1, 1, 180, {0, 0}, {10, 0}},
        {{-30, 7}, {0.25f, 0.75f}, {40, 8}, 0.5f, -2, 33, {3, -4}, {-22.0426f, 25.6796f}},
    };
    HeadlessRunner runner;
    for (const TransformCase& c : cases) {
        Node* parent = Node::create();
        // Giving the parent its own offset, scale and turn keeps parent space apart from world
        // space, so a conversion that ignored the parent would fail.
        parent->setPosition(200, 300);
        parent->setScale(2);
        parent->setRotation(-45);
        Node* node = Node::create();
        parent->addChild(node);
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);

        expectNear(node->getNodeToParentTransform().apply(c.local), c.expectedInParent);
        const Vec2 world = node->convertToWorldSpace(c.local);
        expectNear(world, parent->convertToWorldSpace(c.expectedInParent));
        expectNear(node->convertToNodeSpace(world), c.local);
        // The AR calls measure from the anchor instead of the lower left corner, so both results
        // differ by the anchor offset, (10, 5) for a 20 x 10 node anchored at its middle.
        const Vec2 fromAnchor = node->convertToNodeSpaceAR(world);
        expectNear(fromAnchor, c.local - node->getAnchorPointInPoints());
        expectNear(node->convertToWorldSpaceAR(fromAnchor), world);
    }
}

TEST(NodeTest, BoundingBoxCoversTheTurnedContentInParentSpace) {
    HeadlessRunner runner;
    Node* node = Node::create();
    node->setContentSize(Size(20, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 50);
    node->setRotation(90);
    // A quarter turn swaps the sides: 20 x 10 becomes 10 x 20 around (100, 50), which puts the
    // corner at (95, 40).
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 95, 1e-3f);
    EXPECT_NEAR(box.origin.y, 40, 1e-3f);
    EXPECT_NEAR(box.size.width, 10, 1e-3f);
    EXPECT_NEAR(box.size.height, 20, 1e-3f);
}

TEST(NodeTest, LayerScaledAboutItsCentreKeepsItsPositionAtTheUnscaledCorner) {
    // A popup's mask: a window-sized layer placed at the window's centre and scaled by four
    // covers from one window below and left to three windows above and right.
    HeadlessRunner runner;
    Node* layer = Node::create();
    // The position now places the unscaled lower left corner, while scaling still works about the
    // anchor. The centre is therefore (50 + 50, 25 + 25), and a 400 x 200 box around (100, 50)
    // starts at (-100, -50).
    layer->setIgnoreAnchorPointForPosition(true);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setContentSize(Size(100, 50));
    layer->setPosition(50, 25);
    layer->setScale(4.f);
    const Rect box = layer->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -100, 1e-3f);
    EXPECT_NEAR(box.origin.y, -50, 1e-3f);
    EXPECT_NEAR(box.size.width, 400, 1e-3f);
    EXPECT_NEAR(box.size.height, 200, 1e-3f);
}

TEST(NodeTest, SceneCoversTheDesignResolutionWhateverItsAnchor) {
    HeadlessRunner runner;
    Director::getInstance()->setDesignResolutionSize(720, 1200);
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(720, 1200));
    expectNear(scene->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
    expectNear(scene->convertToWorldSpace(Vec2(720, 1200)), Vec2(720, 1200));
}

TEST(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    HeadlessRunner runner;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is 64.25, shown as 64. The white child takes on the parent's colour
    // unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 128);

    Node* grandchild = Node::create();
    child->setCascadeOpacityEnabled(true);
    // The parent is made transparent before the grandchild is attached, so addChild() itself has
    // to pass the 0 down, and removal has to restore the grandchild's own 255.
    parent->setOpacity(0);
    child->addChild(grandchild);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    grandchild->removeFromParent();
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
}

TEST(NodeTest, EnterAndExitHooksReachDescendantsInOrder) {
    HeadlessRunner runner;
    std::vector<std::string> log;
    runner.runScene(Scene::create());
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* child = NodeHookRecorder<Node>::create("child", &log);
    auto* grandchild = NodeHookRecorder<Node>::create("grand", &log);
    child->addChild(grandchild);
    EXPECT_TRUE(log.empty());

    scene->addChild(child);
    // Each phase passes through the whole subtree, parent first, before the next phase starts;
    // removal below follows the same pattern with three phases.
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "grand.enter", "child.entered",
                                             "grand.entered"}));
    EXPECT_TRUE(grandchild->isRunning());

    log.clear();
    child->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child.leaving", "grand.leaving", "child.exit",
                                             "grand.exit", "child.cleanup", "grand.cleanup"}));
    EXPECT_FALSE(grandchild->isRunning());
}

TEST(NodeTest, SchedulesAndActionsWaitWhileNotRunningOrPaused) {
    HeadlessRunner runner;
    runner.runScene(Scene::create());
    Node* node = Node::create();
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    // Ten seconds far outlast the eleven frames stepped in this test, so the action cannot drop
    // out of the count by finishing.
    node->runAction(DelayTime::create(10));
    runner.step(3);
    EXPECT_EQ(ticks, 0);

    Director::getInstance()->getRunningScene()->addChild(node);
    runner.step(3);
    EXPECT_EQ(ticks, 3);

    node->pause();
    runner.step(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);

    node->resume();
    runner.step(2);
    // Three ticks before the pause and two after it; the paused frames are not made up.
    EXPECT_EQ(ticks, 5);

    // Removal gives up the scene's reference, so this one keeps the node valid for the two queries
    // that follow.
    node->retain();
    node->removeFromParentAndCleanup(true);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    node->release();
}

// Counts its update() calls and adds up their dt, which lets a test check the number of frames and
// the time they reported separately. create() leaves the node autoreleased, so it has to be
// attached or retained to last.
class UpdateCounter : public Node {
  public:
    static UpdateCounter* create() {
        auto* node = new UpdateCounter();
        node->init();
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        ++updates;
        time += dt;
    }
    int updates = 0;
    float time = 0;
};

TEST(NodeTest, ScheduledUpdateRunsEveryFrameUntilUnscheduled) {
    HeadlessRunner runner;
    runner.runScene(Scene::create());
    auto* node = UpdateCounter::create();
    Director::getInstance()->getRunningScene()->addChild(node);
    node->scheduleUpdate();
    runner.runFor(1.0f);
    EXPECT_EQ(node->updates, 60);
    EXPECT_NEAR(node->time, 1.0f, 1e-4f);
    node->unscheduleUpdate();
    runner.step(5);
    EXPECT_EQ(node->updates, 60);
}

}  // namespace
}  // namespace qz
