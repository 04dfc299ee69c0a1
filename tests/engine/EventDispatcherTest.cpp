/*
 * Checks which listeners the dispatcher calls, and in which order, when touches and the back key
 * come in through the headless runner. Listeners are tied to nodes of the running scene, and the
 * draw order of those nodes decides who hears first: the one drawn last is asked first. Callbacks
 * append to the fixture's log, so one comparison covers both order and absence. A touch has to be
 * claimed in its began callback before the same listener gets its later phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace qz {
namespace {

using Log = std::vector<std::string>;

class EventDispatcherTest : public ::testing::Test {
  protected:
    // The design size is set before the scene is made, and runScene leaves the scene running, so
    // tests can add layers to getRunningScene() straight away.
    void SetUp() override {
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        runner.runScene(Scene::create());
    }

    Scene* scene() const { return Director::getInstance()->getRunningScene(); }
    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }

    // A listener that logs "<name>.<phase>" and claims every touch it is offered.
    EventListenerTouchOneByOne* listenTouches(Node* node, const std::string& name, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name is captured by value because the listener is called long after this function
        // has returned. Returning true claims the touch, without which no moved or ended entry
        // would follow.
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name + ".began");
            return true;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    Layer* addLayer(Node* parent, int z) {
        Layer* layer = Layer::create();
        parent->addChild(layer, z);
        return layer;
    }

    HeadlessRunner runner;
    Log log;
};

// Both layers claim the touch, so without swallowing both phases reach both of them, top first.
// With swallowing the bottom layer is never offered the touch and logs no ended phase either.
TEST_F(EventDispatcherTest, TopLayerGetsTheTouchFirstAndSwallowingHidesItFromTheRest) {
    struct Case {
        bool topSwallows;
        Log expected;
    };
    const Case cases[] = {
        {true, {"top.began", "top.ended"}},
        {false, {"top.began", "bottom.began", "top.ended", "bottom.ended"}},
    };
    for (const Case& c : cases) {
        log.clear();
        Layer* bottom = addLayer(scene(), 0);
        Layer* top = addLayer(scene(), 0);  // same z, later arrival: drawn above
        listenTouches(bottom, "bottom", false);
        listenTouches(top, "top", c.topSwallows);
        runner.tap(Vec2(10, 10));
        EXPECT_EQ(log, c.expected) << "swallow " << c.topSwallows;
        // Takes the layers of this case out of the scene, so they get no touches in the next one.
        scene()->removeAllChildren();
    }
}

// Children with a negative z are drawn before their parent and the others after it, so the draw
// order is under, low, child, high. Touches go the opposite way. The z of "child" counts only
// within "low", so "high" with z 5 still comes first.
TEST_F(EventDispatcherTest, DrawOrderDecidesWhoIsOnTop) {
    Layer* high = addLayer(scene(), 5);
    Layer* low = addLayer(scene(), 1);
    Node* child = Node::create();
    Node* under = Node::create();
    low->addChild(child, 0);
    low->addChild(under, -1);
    for (auto [node, name] : {std::pair<Node*, const char*>{low, "low"},
                              {high, "high"},
                              {child, "child"},
                              {under, "under"}}) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning false leaves the touch unclaimed, so it is offered to the next listener down
        // and the log shows the whole order.
        listener->onTouchBegan = [this, name = std::string(name)](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"high", "child", "low", "under"}));
}

// A listener is skipped when its node was never added, is paused or has been taken out of the
// scene. Being invisible does not count: "hidden" still gets its touch. Once resumed, "paused" is
// heard after "hidden", which has the same z but was added later and so lies above it.
TEST_F(EventDispatcherTest, NodesThatAreNotRunningOrArePausedGetNothing) {
    Layer* detached = Layer::create();
    listenTouches(detached, "detached", false);
    Layer* paused = addLayer(scene(), 0);
    listenTouches(paused, "paused", false);
    paused->pause();
    Layer* removed = addLayer(scene(), 0);
    listenTouches(removed, "removed", false);
    // Keeps the node alive after its parent lets go of it, so its listener is tested on a live
    // node outside the scene. The release at the end gives this reference back.
    removed->retain();
    removed->removeFromParentAndCleanup(false);
    Layer* hidden = addLayer(scene(), 0);
    hidden->setVisible(false);
    listenTouches(hidden, "hidden", false);

    runner.tap(Vec2(5, 5));
    EXPECT_EQ(log, (Log{"hidden.began", "hidden.ended"}));

    log.clear();
    paused->resume();
    runner.tap(Vec2(5, 5));
    EXPECT_EQ(log, (Log{"hidden.began", "paused.began", "hidden.ended", "paused.ended"}));
    removed->release();
}

// The drag covers 60 units in 3 moves, so each delta is 20: it is measured from the previous
// point, while the start location stays where the touch began.
TEST_F(EventDispatcherTest, ClaimedTouchFollowsTheFingerInDesignCoordinates) {
    Layer* layer = addLayer(scene(), 0);
    auto* listener = EventListenerTouchOneByOne::create();
    std::vector<Vec2> deltas;
    Vec2 start, end;
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&deltas](Touch* t, Event*) { deltas.push_back(t->getDelta()); };
    listener->onTouchEnded = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        end = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    runner.drag(Vec2(100, 200), Vec2(160, 200), 3);
    EXPECT_EQ(deltas, (std::vector<Vec2>{{20, 0}, {20, 0}, {20, 0}}));
    EXPECT_EQ(start, Vec2(100, 200));
    EXPECT_EQ(end, Vec2(160, 200));
}

// "bottom" is next in line when the callback of "top" removes both layers, so its missing entry
// shows that a listener removed during delivery is no longer called. The callback also removes its
// own node and then claims the touch, so the dispatcher must cope with a claiming listener that is
// gone before the touch ends.
TEST_F(EventDispatcherTest, ListenersMayBeRemovedWhileATouchIsDelivered) {
    Layer* bottom = addLayer(scene(), 0);
    Layer* top = addLayer(scene(), 1);
    listenTouches(bottom, "bottom", false);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top.began");
        bottom->removeFromParent();
        top->removeFromParent();
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, top);
    runner.tap(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"top.began"}));
}

// Key listeners do not claim anything: the release goes from the top layer down to the bottom one
// unless a callback stops the event. With stop set, "top" logs its name and "bottom" hears
// nothing.
TEST_F(EventDispatcherTest, BackKeyReachesKeyListenersUntilOneStopsIt) {
    for (bool stop : {false, true}) {
        log.clear();
        Layer* bottom = addLayer(scene(), 0);
        Layer* top = addLayer(scene(), 1);
        for (auto [layer, name] :
             {std::pair<Layer*, std::string>{bottom, "bottom"}, {top, "top"}}) {
            auto* keys = EventListenerKeyboard::create();
            // Both values are copied into the callback, since it runs after this loop has moved on
            // to other layers.
            keys->onKeyReleased = [this, name = name, stop](EventKeyboard::KeyCode code,
                                                            Event* event) {
                if (code == EventKeyboard::KeyCode::KEY_BACK) {
                    log.push_back(name);
                    if (stop) {
                        event->stopPropagation();
                    }
                }
            };
            dispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        }
        runner.pressBack();
        EXPECT_EQ(log, stop ? Log{"top"} : (Log{"top", "bottom"}));
        scene()->removeAllChildren();
    }
}

}  // namespace
}  // namespace qz
