#pragma once

#include <functional>

#include "engine/core/EventListener.h"

namespace qz {

class Event;
class Touch;

// A listener whose onTouchBegan returns true claims the touch and gets its later phases.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    // A claimed touch is then hidden from the listeners below.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    bool _swallowTouches = false;
};

}  // namespace qz
