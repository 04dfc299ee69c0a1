/*
 * Gives scene nodes touch handling, clicks and deep copies. A listener made on first need forwards
 * each touch to the onTouch methods, which keep _highlighted up to date and report the touch to
 * the nearest widget ancestor; a release clicks if _highlighted still holds by then. An ancestor
 * can end the press through cancelPress(), which works by clearing that same flag. clone() makes
 * an object of the right kind first, then fills in the shared properties, the special ones and the
 * children, in that order.
 */
#include "engine/ui/Widget.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"

namespace qz {

Widget* Widget::create() {
    auto* widget = new (std::nothrow) Widget();
    return finishCreate(widget, widget != nullptr && widget->init());
}

bool Widget::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

Widget::~Widget() {
    if (_touchListener != nullptr) {
        // The listener's callbacks capture this widget, so it has to leave the dispatcher before
        // the widget is gone; the release then matches the retain in registerTouchListener().
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener->release();
    }
}

void Widget::onEnter() {
    // Cleanup drops a node's listeners; a widget moved to another parent takes touches again.
    if (_touchEnabled) {
        registerTouchListener();
    }
    Node::onEnter();
}

void Widget::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (_touchListener != nullptr) {
        // The listener object is kept, so enabling touches again only has to register it. Clearing
        // the highlight keeps a press in progress from clicking.
        getEventDispatcher()->removeEventListener(_touchListener);
        _highlighted = false;
    }
}

void Widget::registerTouchListener() {
    if (_touchListener == nullptr) {
        _touchListener = EventListenerTouchOneByOne::create();
        // The widget holds its own reference, so the listener outlives its removal from the
        // dispatcher and can be registered again.
        _touchListener->retain();
        _touchListener->setSwallowTouches(_swallowTouches);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    // Both onEnter() and setTouchEnabled() come here, often for a listener already in place, which
    // must not be added twice.
    if (!_touchListener->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    }
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        _highlighted = false;
    }
}

Color4B Widget::tint(const Color4B& color, const Color4B& by) {
    // The product is computed as int, so it cannot overflow a byte, and is rounded down: 255
    // leaves a channel unchanged, while 128 by 128 gives 16384 / 255 = 64.
    auto channel = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    return Color4B(channel(color.r, by.r), channel(color.g, by.g), channel(color.b, by.b),
                   channel(color.a, by.a));
}

void Widget::adaptSizeTo(const Size& size) {
    if (_ignoreContentAdaptWithSize) {
        setContentSize(size);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener != nullptr) {
        _touchListener->setSwallowTouches(swallow);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    // The walk starts at the parent because a widget's own clipping adds nothing to the bounds
    // test at the end. Each clipper tests the point in its own node space, so scaled or rotated
    // ancestors are handled too.
    for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
        const auto* clipper = dynamic_cast<const Widget*>(n);
        if (clipper != nullptr && clipper->clipsChildren()) {
            const Vec2 p = clipper->convertToNodeSpace(worldPoint);
            if (!Rect(Vec2::ZERO, clipper->getContentSize()).containsPoint(p)) {
                return false;
            }
        }
    }
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

void Widget::cancelPress() {
    // Clearing the highlight alone would not last, since the next move inside the bounds would set
    // it again. This flag blocks that until a new touch begins.
    _pressCancelled = true;
    _highlighted = false;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!_enabled || !_touchEnabled || !hitTest(touch->getLocation())) {
        // An unclaimed touch changes no state and is not reported to the ancestors.
        return false;
    }
    _pressCancelled = false;
    _highlighted = true;
    passToParent(TouchEventType::BEGAN, this, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    // Sliding off the widget drops the highlight and sliding back restores it, so a press can
    // leave and return and still click.
    _highlighted = !_pressCancelled && hitTest(touch->getLocation());
    passToParent(TouchEventType::MOVED, this, touch);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    // Ancestors hear of the release before the click is decided, so one that calls cancelPress()
    // in its interceptTouchEvent() still prevents it.
    passToParent(TouchEventType::ENDED, this, touch);
    // The highlight comes from the last began or moved event; the release point itself is not
    // tested again.
    const bool click = _highlighted && _enabled;
    _highlighted = false;
    // The handler may remove this widget; it stays alive until the handler returns.
    retain();
    if (click && _clickCallback) {
        // The handler may replace _clickCallback while it runs, so a copy is called.
        const ClickCallback callback = _clickCallback;
        callback(this);
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    passToParent(TouchEventType::CANCELED, this, touch);
    _highlighted = false;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // By default the touch travels on up with its original sender. An override that does not pass
    // it on ends the chain there.
    passToParent(type, sender, touch);
}

void Widget::passToParent(TouchEventType type, Widget* sender, Touch* touch) const {
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        // Plain nodes in between are skipped. Only the nearest widget is called, and its
        // interceptTouchEvent() decides whether those above it hear of the touch.
        if (auto* parent = dynamic_cast<Widget*>(n)) {
            parent->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (copy == nullptr) {
        return nullptr;
    }
    copy->copyProperties(this);
    copy->copySpecialProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        // Children that are not widgets are left out of the copy.
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* childCopy = widget->clone()) {
                // The child's z-order was already copied by its own clone() call.
                addChild(childCopy, childCopy->getLocalZOrder());
            }
        }
    }
}

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setLocalZOrder(model->getLocalZOrder());
    _ignoreContentAdaptWithSize = model->_ignoreContentAdaptWithSize;
    setContentSize(model->getContentSize());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setSwallowTouches(model->_swallowTouches);
    // This goes through the virtual setter, so a model that takes touches gives the copy a
    // listener of its own. The highlight and the cancelled flag are not copied: a copy starts
    // unpressed.
    setTouchEnabled(model->_touchEnabled);
    setEnabled(model->_enabled);
    // Whatever the callback captured is copied with it, so pointers in it still lead to the
    // model's objects; the sender it receives is the copy.
    _clickCallback = model->_clickCallback;
}

Node* Widget::seekByName(Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    // The root itself can match, and a parent is tested before its children, so among equal names
    // the first in that order wins.
    if (root->getName() == name) {
        return root;
    }
    for (Node* child : root->getChildren()) {
        if (Node* found = seekByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace qz
