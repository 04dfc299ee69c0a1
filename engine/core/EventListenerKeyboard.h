/*
 * Carries a handler for released keys, which the dispatcher calls while the listener's node can
 * receive input.
 */
#pragma once

#include <functional>

#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListener.h"

namespace qz {

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    // May stay empty; the dispatcher then skips this listener.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace qz
