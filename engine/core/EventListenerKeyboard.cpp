/*
 * Makes keyboard listeners as autoreleased objects, so one that nobody registers or retains goes
 * when the pool is cleared.
 */
#include "engine/core/EventListenerKeyboard.h"

#include <new>

namespace qz {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener != nullptr) {
        listener->autorelease();
    }
    return listener;
}

}  // namespace qz
