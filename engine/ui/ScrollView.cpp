/*
 * Moves an inner container vertically inside a view that can clip it. Touches arrive on the view
 * itself or, through interceptTouchEvent, from a widget inside it; both ways lead to beginDrag,
 * dragTo and endDrag, which follow one touch id. endDrag turns the recent drag steps into a speed,
 * and tick then lets the container coast or spring back until it rests. Drag steps are timed with
 * _clock, which only tick advances. Drags, ticks and jumps all move the container through
 * setInnerContainerPosition, which tells the delegate.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/core/Touch.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace qz {

namespace {

const char* const TICK_KEY = "qz.ScrollView.tick";
// Speed lost per second while coasting, as a fraction: e^-3 of it is left after a second.
constexpr float FRICTION = 3.f;
// Below this speed in design units per second the container stands still.
constexpr float MIN_SPEED = 5.f;
// Only the last moments of a drag decide the speed it leaves with.
constexpr float VELOCITY_WINDOW = 0.1f;
// Past an end: a spring back to the end, damped so it does not swing through.
constexpr float SPRING = 150.f;
constexpr float SPRING_DAMPING = 24.f;
// The spring only nears its end; this close, it is there.
constexpr float END_SNAP = 0.5f;
// The renderer spares pixels at or below the threshold alpha; below every alpha, none.
constexpr float WHOLE_QUADS = -1.f;
// A finger that travels this far scrolls instead of pressing the widget it began on.
constexpr float PRESS_CANCEL_DISTANCE = 10.f;

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new (std::nothrow) ScrollView();
    return finishCreate(view, view != nullptr && view->init());
}

bool ScrollView::init() {
    if (!Widget::init()) {
        return false;
    }
    _inner = Widget::create();
    if (_inner == nullptr) {
        return false;
    }
    setAnchorPoint(Vec2::ZERO);
    // With both anchors at the bottom-left, the container's y is the distance between the two
    // bottoms, which minY and maxY rely on.
    _inner->setAnchorPoint(Vec2::ZERO);
    // The qualified call bypasses this class's addChild, which would add the container to itself.
    Widget::addChild(_inner, 0);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Widget::onEnter();
    // A second tick would advance _clock and the container twice per frame.
    if (!isScheduled(TICK_KEY)) {
        schedule([this](float dt) { tick(dt); }, 0.f, TICK_KEY);
    }
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!_clippingEnabled || !isVisible()) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform nodeToWorld = getNodeToParentTransform().followedBy(parentToWorld);
    const Quad view = QuadBuilder::make(nodeToWorld, Rect(Vec2::ZERO, getContentSize()), UvRect(),
                                        Color4B::WHITE);
    // The order matters: the view's quad marks the stencil, the children are drawn against that
    // mark, and the same quad then erases it before the stencil is ended.
    renderer->beginStencilWrite(WHOLE_QUADS);
    renderer->drawQuads(nullptr, &view, 1, BlendMode::Alpha);
    renderer->beginStencilTest();
    Widget::visit(renderer, parentToWorld);
    renderer->beginStencilErase();
    renderer->drawQuads(nullptr, &view, 1, BlendMode::Alpha);
    renderer->endStencil();
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The container does not exist until init has made it, and the size may be set before that.
    if (_inner != nullptr) {
        setInnerContainerSize(_inner->getContentSize());
    }
}

// A view 300 high asked for a container of 200 gets one of 300, which leaves nothing to scroll.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    _inner->setContentSize(
        Size(std::max(size.width, view.width), std::max(size.height, view.height)));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _inner->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    _inner->setPosition(position);
    if (_delegate != nullptr) {
        _delegate->scrollViewDidScroll(this);
    }
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _inner->getPosition();
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Otherwise the next tick of a coasting container would carry it away from the place set here.
    stopScrolling();
    const float t = std::clamp(percent, 0.f, 100.f) / 100.f;
    // With minY at -700, 0 percent gives y -700, 25 gives -525 and 100 gives 0.
    moveContainerY(minY() * (1.f - t));
}

// The touch is forgotten too, so a finger still down no longer drags the container.
void ScrollView::stopScrolling() {
    _dragging = false;
    _moving = false;
    _velocity = 0.f;
    _touchId = -1;
}

// A view 300 high over a container of 1000 gives -700. setInnerContainerSize keeps this at or
// below maxY, as std::clamp needs of its bounds.
float ScrollView::minY() const {
    return getContentSize().height - _inner->getContentSize().height;
}

float ScrollView::overshoot() const {
    const float y = _inner->getPositionY();
    if (y > maxY()) {
        return y - maxY();
    }
    if (y < minY()) {
        return y - minY();
    }
    return 0.f;
}

void ScrollView::moveContainerY(float y) {
    setInnerContainerPosition(Vec2(_inner->getPositionX(), y));
}

void ScrollView::addChild(Node* child) {
    _inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    _inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _inner->addChild(child, localZOrder, name);
}

// A child of the container is removed there. The container itself is left in place, since the
// other methods use it without a null check.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->getParent() == _inner) {
        _inner->removeChild(child, cleanup);
    } else if (child != _inner) {
        Widget::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _inner->removeAllChildrenWithCleanup(cleanup);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isEnabled() || !isTouchEnabled() || _dragging || !hitTest(touch->getLocation())) {
        return false;
    }
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    dragTo(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch->getID() == _touchId) {
        endDrag();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            // A second finger is not taken up during a drag, and its later events are passed over
            // because its id differs from _touchId.
            if (!_dragging && isEnabled() && isTouchEnabled()) {
                beginDrag(touch);
            }
            break;
        case TouchEventType::MOVED:
            if (touch->getID() == _touchId) {
                dragTo(touch);
                // Measured from the start of the drag in both axes: a move of 6 by 8 is exactly 10
                // and still a press.
                if (touch->getLocation().distance(_dragStart) > PRESS_CANCEL_DISTANCE) {
                    sender->cancelPress();
                }
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->getID() == _touchId) {
                endDrag();
            }
            break;
    }
    Widget::interceptTouchEvent(type, sender, touch);
}

// Touching a coasting container stops it, since its speed is cleared here.
void ScrollView::beginDrag(Touch* touch) {
    _dragging = true;
    _moving = false;
    _velocity = 0.f;
    _touchId = touch->getID();
    _dragStart = touch->getLocation();
    _recentDistance = 0.f;
    _recentTime = 0.f;
    _lastMoveTime = _clock;
}

void ScrollView::dragTo(Touch* touch) {
    if (!_dragging || touch->getID() != _touchId) {
        return;
    }
    float dy = touch->getDelta().y;
    const float sinceLast = _clock - _lastMoveTime;
    // After a pause longer than the window, the earlier steps say nothing about the release speed.
    if (sinceLast > VELOCITY_WINDOW) {
        _recentDistance = 0.f;
        _recentTime = 0.f;
    }
    _recentDistance += dy;
    _recentTime += sinceLast;
    // Scales distance and time alike, which keeps the speed: 30 units in 0.15 s become 20 in 0.1
    // s, still 200 per second.
    if (_recentTime > VELOCITY_WINDOW) {
        const float keep = VELOCITY_WINDOW / _recentTime;
        _recentDistance *= keep;
        _recentTime = VELOCITY_WINDOW;
    }
    _lastMoveTime = _clock;

    const float y = _inner->getPositionY();
    // The step was already counted in full for the release speed; only the container's move is
    // halved, from 10 units to 5.
    const bool outward = (overshoot() > 0.f && dy > 0.f) || (overshoot() < 0.f && dy < 0.f);
    if (outward) {
        // Pulling past an end resists.
        dy *= 0.5f;
    }
    float target = y + dy;
    if (!_bounceEnabled) {
        target = std::clamp(target, minY(), maxY());
    }
    if (target != y) {
        moveContainerY(target);
    }
}

void ScrollView::endDrag() {
    _dragging = false;
    _touchId = -1;
    const bool fingerRested = _clock - _lastMoveTime > VELOCITY_WINDOW;
    // Moves between two ticks add no time, so the divisor is at least one frame of 1/60 s: 4 units
    // then give 240 per second.
    _velocity = fingerRested ? 0.f : _recentDistance / std::max(_recentTime, 1.f / 60.f);
    // A container let go past an end must move even without speed, so that tick can spring it
    // back.
    _moving = std::fabs(_velocity) >= MIN_SPEED || overshoot() != 0.f;
}

void ScrollView::tick(float dt) {
    // Advanced before the early return, because drags are timed by it.
    _clock += dt;
    if (_dragging || !_moving) {
        return;
    }
    const float before = overshoot();
    if (before != 0.f && _bounceEnabled) {
        // At 100 past the top and dt 1/60, a speed of 0 becomes -250, damped to about -168, which
        // moves the container back by about 2.8.
        _velocity += -SPRING * before * dt;
        _velocity *= std::exp(-SPRING_DAMPING * dt);
    } else {
        _velocity *= std::exp(-FRICTION * dt);
    }
    float y = _inner->getPositionY() + _velocity * dt;
    const float bottom = minY();
    const float top = maxY();
    // Reaching or crossing the end also stops it, so the spring does not carry the container into
    // the content.
    if (before > 0.f && (y <= top || y - top < END_SNAP)) {
        // Sprung back: rest exactly at the end.
        y = top;
        _velocity = 0.f;
    } else if (before < 0.f && (y >= bottom || bottom - y < END_SNAP)) {
        y = bottom;
        _velocity = 0.f;
    } else if (!_bounceEnabled && (y > top || y < bottom)) {
        y = std::clamp(y, bottom, top);
        _velocity = 0.f;
    }
    moveContainerY(y);
    // Checked after the move: a container that has just coasted past an end stays in motion, and
    // the next tick starts the spring.
    if (std::fabs(_velocity) < MIN_SPEED && overshoot() == 0.f) {
        _moving = false;
        _velocity = 0.f;
    }
}

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(const Widget* model) {
    if (const auto* view = dynamic_cast<const ScrollView*>(model)) {
        setDirection(view->_direction);
        setClippingEnabled(view->_clippingEnabled);
        setBounceEnabled(view->_bounceEnabled);
        setInnerContainerSize(view->getInnerContainerSize());
        _inner->setPosition(view->getInnerContainerPosition());
    }
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    if (const auto* view = dynamic_cast<const ScrollView*>(model)) {
        // Copies from the model's container, because the clone already has its own from init.
        Widget::copyClonedWidgetChildren(view->_inner);
    }
}

}  // namespace qz
