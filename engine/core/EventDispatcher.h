#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListener.h"

namespace qz {

class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers input to listeners bound to nodes of the running scene, topmost drawn node first
// (higher z-order, later arrival, children above their parent). Nodes that are not running or
// are paused get nothing; visibility does not matter. Listeners may be added or removed from
// inside a handler.
class EventDispatcher : public Ref {
  public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Retains the listener; one node per listener.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();

    // Points are in design coordinates; `id` tells simultaneous fingers apart.
    void dispatchTouchBegan(int id, const Vec2& designPoint);
    void dispatchTouchMoved(int id, const Vec2& designPoint);
    void dispatchTouchEnded(int id, const Vec2& designPoint);
    void dispatchTouchCancelled(int id, const Vec2& designPoint);
    void dispatchKeyReleased(EventKeyboard::KeyCode keyCode);

  private:
    struct ActiveTouch {
        Touch* touch = nullptr;
        std::vector<EventListenerTouchOneByOne*> claimants;
    };
    enum class Phase { MOVED, ENDED, CANCELLED };

    // Eligible listeners of one type, topmost first, each retained for the caller.
    std::vector<EventListener*> listenersInTouchOrder(EventListener::Type type) const;
    void dispatchClaimed(int id, const Vec2& designPoint, Phase phase);
    static bool canReceive(const EventListener* listener);
    static void releaseAll(const std::vector<EventListener*>& listeners);
    void releaseTouch(ActiveTouch& active);

    std::vector<EventListener*> _listeners;
    std::map<int, ActiveTouch> _touches;
    // Scratch of listenersInTouchOrder(), kept for its storage.
    mutable std::vector<const Node*> _orderNodes;
    mutable std::vector<int> _orderNumbers;
    mutable std::vector<std::pair<int, EventListener*>> _ranked;
};

}  // namespace qz
