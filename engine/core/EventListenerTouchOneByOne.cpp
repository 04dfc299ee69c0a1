/*
 * Makes touch listeners as autoreleased objects with empty handlers for the caller to fill in, or
 * returns null when memory runs out.
 */
#include "engine/core/EventListenerTouchOneByOne.h"

#include <new>

namespace qz {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener != nullptr) {
        listener->autorelease();
    }
    return listener;
}

}  // namespace qz
