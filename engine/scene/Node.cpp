/*
 * Keeps a tree of scene objects and carries drawing, life-cycle calls, opacity and colour down
 * through it. A parent retains its children in _children, sorted by z order, while a child points
 * back without retaining. addChild and detachChild make and undo these links and run the enter or
 * exit hooks when the node concerned is running. Hooks may change the tree, so they reach the
 * children through the snapshot in forEachChild. Actions, timers and events live in the Director's
 * shared managers with the node as their target, and cleanup takes them out again.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "engine/actions/ActionManager.h"
#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace qz {

namespace {

unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}

// The product is computed as int, at most 65025, so it does not overflow. The result is rounded
// down: 128 with 128 gives 64, while 255 leaves the other value as it is.
uint8_t multiply(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>(own * parent / 255);
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child that someone else retains outlives this node, so its back pointer must be cleared.
    // No exit hooks run here.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    if (_userObject != nullptr) {
        _userObject->release();
    }
    // A node released without cleanup must not leave callbacks that point at it.
    scheduler()->unscheduleAllForTarget(this);
    getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    auto* node = new (std::nothrow) Node();
    return finishCreate(node, node != nullptr && node->init());
}

bool Node::init() {
    return true;
}

void Node::addChild(Node* child) {
    // Keeps the z order the child already has; a null child is passed on to be reported there.
    addChild(child, child != nullptr ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChild(child, localZOrder);
    // A child that was refused because it belongs to another node keeps its tag.
    if (child != nullptr && child->_parent == this) {
        child->_tag = tag;
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder);
    if (child != nullptr && child->_parent == this) {
        child->_name = name;
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr || child == this || child->_parent != nullptr) {
        std::fprintf(stderr, "qz::Node::addChild: %s; remove the child from its parent first\n",
                     child == nullptr ? "null child"
                     : child == this  ? "a node cannot be its own child"
                                      : "child already has a parent");
        return;
    }
    child->retain();
    child->_parent = this;
    insertChild(child, localZOrder);
    // Brought up to date before onEnter, so the child's hook already sees the values it will be
    // drawn with.
    child->updateDisplayedOpacity(opacityForChildren());
    child->updateDisplayedColor(colorForChildren());
    if (_running) {
        child->onEnter();
        // A child added while the parent's transition still runs gets this call later, from the
        // parent's own onEnterTransitionDidFinish.
        if (_transitionFinished && child->_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    // Effects hold a handful of parts: room for a few at once spares the growth steps.
    constexpr size_t kFirstRoom = 4;
    if (_children.capacity() == 0) {
        _children.reserve(kFirstRoom);
    }
    // Finds the place behind all children with the same z, so equals keep their order of arrival:
    // adding z 0 to -1, 0, 0, 2 puts the child at index 3. visit depends on this sorting.
    auto pos = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                                [](int z, const Node* other) { return z < other->_localZOrder; });
    _children.insert(pos, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

// Null and nodes that are not direct children are ignored, so removeChildByTag can pass on a
// failed lookup.
void Node::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->_parent == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Goes through the snapshot because detachChild erases from _children while the loop runs.
    forEachChild([this, cleanup](Node* child) { detachChild(child, cleanup); });
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through its hooks and cleanup, even if one of them removes it from the
    // parent.
    child->retain();
    // The hooks run while the child is still linked, so they can reach the parent.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // An exit hook may already have taken the child away.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        _children.erase(it);
        child->_parent = nullptr;
        // Without a parent the node's own opacity and colour count in full again.
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
        // Gives up the list's reference; the release below gives up the one taken at the top.
        child->release();
    }
    child->release();
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

// If the parent held the last reference, the node is destroyed on return and the caller must not
// use it again.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent != nullptr) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == _localZOrder) {
        return;
    }
    if (_parent == nullptr) {
        _localZOrder = localZOrder;
        return;
    }
    // The list must stay sorted, so the node is taken out and put back at its new place, behind
    // siblings of equal z. The parent's reference carries over, so no retain or release is needed.
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent->insertChild(this, localZOrder);
}

void Node::setUserObject(Ref* object) {
    // Retained first, so that setting the same object again cannot destroy it in between.
    if (object != nullptr) {
        object->retain();
    }
    if (_userObject != nullptr) {
        _userObject->release();
    }
    _userObject = object;
}

// Calls fn for the children present at the start, from a copy, so fn may add, remove or reorder
// children. Those added meanwhile are not visited in this pass. Up to 8 children are copied to the
// stack, 9 or more to the heap.
void Node::forEachChild(const std::function<void(Node*)>& fn) {
    // Most nodes have a few children: their snapshot stays off the heap.
    constexpr size_t kOnStack = 8;
    Node* onStack[kOnStack];
    std::vector<Node*> onHeap;
    const size_t count = _children.size();
    Node** snapshot = onStack;
    if (count > kOnStack) {
        onHeap = _children;
        snapshot = onHeap.data();
    } else {
        std::copy(_children.begin(), _children.end(), onStack);
    }
    // All are retained before the first call, since fn on one child may release another.
    for (size_t i = 0; i < count; ++i) {
        snapshot[i]->retain();
    }
    for (size_t i = 0; i < count; ++i) {
        // Leaves out a child that an earlier call has removed.
        if (snapshot[i]->_parent == this) {
            fn(snapshot[i]);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        snapshot[i]->release();
    }
}

void Node::setPosition(const Vec2& position) {
    _position = position;
}

void Node::setPosition(float x, float y) {
    setPosition(Vec2(x, y));
}

void Node::setPositionX(float x) {
    setPosition(Vec2(x, _position.y));
}

void Node::setPositionY(float y) {
    setPosition(Vec2(_position.x, y));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
}

void Node::setScale(float scale) {
    _scaleX = scale;
    _scaleY = scale;
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
}

// Maps x to a*x + c*y + tx and y to b*x + d*y + ty. At 90 degrees and scale 1, a is 0 and b is -1,
// so the point (1, 0) turns to (0, -1), which is clockwise.
AffineTransform Node::getNodeToParentTransform() const {
    const float radians = _rotation * 3.14159265358979f / 180.f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    // Scale, then turn clockwise (y points up), about the anchor point.
    t.a = cosine * _scaleX;
    t.b = -sine * _scaleX;
    t.c = sine * _scaleY;
    t.d = cosine * _scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _position;
    // A layer's position is where its unscaled corner would be; scaling and turning still
    // happen about its anchor.
    if (_ignoreAnchorPointForPosition) {
        origin += anchor;
    }
    // Chosen so that the anchor lands on origin. With size 100 x 50, anchor (0.5, 0.5), position
    // (200, 100) and scale 2, the shift is (100, 50), and the centre (50, 25) maps to (200, 100).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Works outwards from the node: each parent's matrix is applied after those gathered so far.
    // Nothing is cached, so the cost grows with the depth.
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        t = t.followedBy(p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

// Takes the point relative to the anchor, so (0, 0) gives the anchor's place in the world.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// In the parent's space. All four corners are mapped because turning can make any of them the
// outermost: a 100 x 50 node at the origin, anchored at its corner and turned by 90 degrees, gives
// x 0, y -100, width 50, height 100.
Rect Node::getBoundingBox() const {
    const AffineTransform t = getNodeToParentTransform();
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    float minX = corners[0].x, maxX = corners[0].x;
    float minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // A node without a parent is treated as if its parent were fully opaque.
    updateDisplayedOpacity(_parent != nullptr ? _parent->opacityForChildren() : 255);
}

// Stores own times parent opacity and, while cascading is on, hands the result down the whole
// branch. It must run again whenever either factor changes, since drawing uses the stored value.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiply(_realOpacity, parentOpacity);
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

// The children's stored values depend on this switch, so they are worked out again at once.
void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacityEnabled = enabled;
    for (Node* child : _children) {
        child->updateDisplayedOpacity(opacityForChildren());
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent != nullptr ? _parent->colorForChildren() : Color3B::WHITE);
}

// Works like updateDisplayedOpacity, channel by channel; white from the parent leaves the node's
// own colour unchanged.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor =
        Color3B(multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                multiply(_realColor.b, parentColor.b));
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) {
        child->updateDisplayedColor(colorForChildren());
    }
}

// Children with negative z are drawn before the node and so lie behind it; the rest follow on top.
// One pass is enough because _children is sorted. An invisible node hides its whole branch.
void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!_visible) {
        return;
    }
    const AffineTransform nodeToWorld = getNodeToParentTransform().followedBy(parentToWorld);
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(renderer, nodeToWorld);
    }
}

void Node::draw(Renderer*, const AffineTransform&) {}

// The node is marked running before its children enter, so a child added from one of their hooks
// is entered by addChild.
void Node::onEnter() {
    _running = true;
    _transitionFinished = false;
    resume();
    forEachChild([](Node* child) {
        // A sibling's hook may have removed and added this child again, in which case addChild has
        // already entered it.
        if (!child->_running) {
            child->onEnter();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    forEachChild([](Node* child) {
        if (child->_running) {
            child->onEnterTransitionDidFinish();
        }
    });
}

void Node::onExitTransitionDidStart() {
    forEachChild([](Node* child) {
        if (child->_running) {
            child->onExitTransitionDidStart();
        }
    });
}

// Running is cleared before the children leave, so a child added from one of their hooks is not
// entered.
void Node::onExit() {
    pause();
    _running = false;
    forEachChild([](Node* child) {
        if (child->_running) {
            child->onExit();
        }
    });
}

// Takes out the actions, timers and listeners of the whole branch but leaves the nodes linked.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    forEachChild([](Node* child) { child->cleanup(); });
}

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        std::fprintf(stderr, "qz::Node::runAction: null action; check the action's create()\n");
        return nullptr;
    }
    // pausedForNewWork decides whether the action starts paused; the timers below use it in the
    // same way.
    actionManager()->addAction(action, this, pausedForNewWork());
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain pointer to this node, so it has to be unscheduled before the node
    // dies; cleanup and the destructor both do so.
    scheduler()->scheduleUpdate(this, priority, pausedForNewWork(),
                                [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, pausedForNewWork(), key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    // Interval 0 and no repeats: the delay alone decides when the single call comes.
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

// Halts this node's timers and actions, not those of its children.
void Node::pause() {
    _paused = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

// onEnter calls this, so a pause set before the node enters does not last.
void Node::resume() {
    _paused = false;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace qz
