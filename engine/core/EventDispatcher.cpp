/*
 * Hands touches and released keys to the listeners of the running scene, front to back. Each key
 * or new touch gets a fresh order, made by numbering the scene tree as it is drawn and sorting
 * backwards. Listeners that claim a touch in dispatchTouchBegan() are stored under its id, and its
 * later phases go to them alone, without a new search. Handlers may change the listeners, so
 * deliveries loop over retained copies and ask canReceive() again before a call.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/Scene.h"

namespace qz {

namespace {

// Numbers the listeners' nodes (sorted) in draw order: children below zero, the node itself,
// then the other children. A node outside the tree keeps -1.
void numberInDrawOrder(const Node* node, const std::vector<const Node*>& nodes,
                       std::vector<int>& numbers, int& next) {
    // Relies on children being sorted by z-order, as the first loop stops at the first one not
    // below zero. A node with leaf children at -1, 0 and 2 numbers them 0, 2 and 3 and takes 1
    // itself.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], nodes, numbers, next);
    }
    const auto found = std::lower_bound(nodes.begin(), nodes.end(), node);
    if (found != nodes.end() && *found == node) {
        numbers[static_cast<size_t>(found - nodes.begin())] = next;
    }
    // Counts nodes without a listener too; the numbers only have to rise in draw order.
    ++next;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], nodes, numbers, next);
    }
}

// Walks up from the node itself, so a node counts as its own descendant; a null node gives false.
bool isDescendantOf(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        std::fprintf(stderr,
                     "qz::EventDispatcher::addEventListenerWithSceneGraphPriority: null %s; "
                     "pass a listener made with create() and the node it belongs to\n",
                     listener == nullptr ? "listener" : "node");
        return;
    }
    if (listener->isRegistered()) {
        std::fprintf(stderr,
                     "qz::EventDispatcher::addEventListenerWithSceneGraphPriority: listener "
                     "%p is already registered; create one listener per node\n",
                     static_cast<void*>(listener));
        return;
    }
    listener->retain();
    // A set _node is what marks the listener as registered; once removed, it can be added again.
    listener->_node = node;
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // A null or unregistered listener is not found and is ignored.
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) {
        return;
    }
    _listeners.erase(it);
    // Cleared before the release, which may destroy the listener. A delivery in progress holds its
    // own reference and sees the null node in canReceive().
    listener->_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Collected first, because removeEventListener() erases from _listeners and would invalidate a
    // loop over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners) {
        if (l->_node == node || (recursive && isDescendantOf(l->_node, node))) {
            doomed.push_back(l);
        }
    }
    for (EventListener* l : doomed) {
        removeEventListener(l);
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed = _listeners;
    for (EventListener* l : doomed) {
        removeEventListener(l);
    }
    // Touches in progress are dropped without a cancelled call; later phases with their ids find
    // no entry and are ignored.
    for (auto& entry : _touches) {
        releaseTouch(entry.second);
    }
    _touches.clear();
}

// Asked when the order is built and again right before a call, since an earlier handler may have
// removed or disabled the listener or paused its node.
bool EventDispatcher::canReceive(const EventListener* listener) {
    const Node* node = listener->_node;
    return node != nullptr && listener->isEnabled() && node->isRunning() && !node->isPaused();
}

std::vector<EventListener*> EventDispatcher::listenersInTouchOrder(EventListener::Type type) const {
    std::vector<EventListener*> result;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return result;
    }
    // Only the listeners' nodes are numbered; the whole scene is walked for their places.
    _orderNodes.clear();
    for (const EventListener* l : _listeners) {
        if (l->getType() == type && l->_node != nullptr) {
            _orderNodes.push_back(l->_node);
        }
    }
    // Sorted and free of duplicates, so that lower_bound finds the single slot of a node with
    // several listeners; _orderNumbers runs parallel to this list.
    std::sort(_orderNodes.begin(), _orderNodes.end(), std::less<const Node*>());
    _orderNodes.erase(std::unique(_orderNodes.begin(), _orderNodes.end()), _orderNodes.end());
    _orderNumbers.assign(_orderNodes.size(), -1);
    int next = 0;
    numberInDrawOrder(scene, _orderNodes, _orderNumbers, next);
    _ranked.clear();
    for (EventListener* l : _listeners) {
        if (l->getType() != type || l->_node == nullptr) {
            continue;
        }
        const auto found = std::lower_bound(_orderNodes.begin(), _orderNodes.end(),
                                            static_cast<const Node*>(l->_node));
        const int number = _orderNumbers[static_cast<size_t>(found - _orderNodes.begin())];
        // A negative number means the walk did not reach the node, for instance because it belongs
        // to a scene covered by a pushed one.
        if (number >= 0 && canReceive(l)) {
            _ranked.emplace_back(number, l);
        }
    }
    // Highest number first, so the node drawn last is asked first. The stable sort keeps listeners
    // of the same node in the order they were added.
    std::stable_sort(_ranked.begin(), _ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    result.reserve(_ranked.size());
    for (const auto& r : _ranked) {
        // Keeps a listener alive when a handler removes it during the delivery; the caller gives
        // the reference back through releaseAll().
        r.second->retain();
        result.push_back(r.second);
    }
    return result;
}

void EventDispatcher::releaseAll(const std::vector<EventListener*>& listeners) {
    for (EventListener* l : listeners) {
        l->release();
    }
}

// Gives back one reference to the touch and one to each claimant, whether they are the stored ones
// or those dispatchClaimed() took for a move.
void EventDispatcher::releaseTouch(ActiveTouch& active) {
    for (EventListenerTouchOneByOne* l : active.claimants) {
        l->release();
    }
    active.claimants.clear();
    active.touch->release();
    active.touch = nullptr;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& designPoint) {
    if (_touches.count(id) != 0) {
        // A lost release; the listeners that hold it must let it go first.
        dispatchTouchCancelled(id, _touches[id].touch->getLocation());
    }
    ActiveTouch active;
    // The reference from new passes to _touches if a listener claims the touch and is released
    // below if none does.
    active.touch = new Touch(id, designPoint);
    Event event(Event::Type::TOUCH);
    const auto listeners = listenersInTouchOrder(EventListener::Type::TOUCH_ONE_BY_ONE);
    for (EventListener* l : listeners) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
        if (!canReceive(l) || !touchListener->onTouchBegan) {
            continue;
        }
        event.setCurrentTarget(l->_node);
        // A claim alone does not end the search: listeners further down may claim the same touch
        // too, unless this one swallows it or stops the event.
        if (touchListener->onTouchBegan(active.touch, &event)) {
            // The claim needs its own reference, as releaseAll() drops the one that came with the
            // list.
            touchListener->retain();
            active.claimants.push_back(touchListener);
            if (touchListener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    releaseAll(listeners);
    if (active.claimants.empty()) {
        active.touch->release();
    } else {
        // The stored copy takes over the references held by active, so none is added or released
        // here.
        _touches[id] = active;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& designPoint) {
    dispatchClaimed(id, designPoint, Phase::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& designPoint) {
    dispatchClaimed(id, designPoint, Phase::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& designPoint) {
    dispatchClaimed(id, designPoint, Phase::CANCELLED);
}

void EventDispatcher::dispatchClaimed(int id, const Vec2& designPoint, Phase phase) {
    auto found = _touches.find(id);
    if (found == _touches.end()) {
        return;
    }
    // A private copy that owns its references: handlers may end the touch or clear every
    // listener while it is being delivered.
    ActiveTouch active = found->second;
    // A move leaves the touch in the map, so the copy takes references of its own. For an end or a
    // cancel the map's references pass to the copy instead.
    if (phase == Phase::MOVED) {
        active.touch->retain();
        for (EventListenerTouchOneByOne* l : active.claimants) {
            l->retain();
        }
    } else {
        // Erased before the handlers run, so the id is free if one of them begins a new touch with
        // it.
        _touches.erase(found);
    }
    active.touch->moveTo(designPoint);
    Event event(Event::Type::TOUCH);
    for (EventListenerTouchOneByOne* l : active.claimants) {
        // A claimant that cannot receive now misses this phase but is not struck from the claim,
        // so after a missed move it can still get the end.
        if (!canReceive(l)) {
            continue;
        }
        const auto& handler = phase == Phase::MOVED   ? l->onTouchMoved
                              : phase == Phase::ENDED ? l->onTouchEnded
                                                      : l->onTouchCancelled;
        if (handler) {
            event.setCurrentTarget(l->_node);
            handler(active.touch, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    releaseTouch(active);
}

// Keys are not claimed: the eligible listeners hear the release front to back until one stops the
// event.
void EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode keyCode) {
    EventKeyboard event(keyCode);
    const auto listeners = listenersInTouchOrder(EventListener::Type::KEYBOARD);
    for (EventListener* l : listeners) {
        auto* keyListener = static_cast<EventListenerKeyboard*>(l);
        if (!canReceive(l) || !keyListener->onKeyReleased) {
            continue;
        }
        event.setCurrentTarget(l->_node);
        keyListener->onKeyReleased(keyCode, &event);
        if (event.isStopped()) {
            break;
        }
    }
    releaseAll(listeners);
}

}  // namespace qz
