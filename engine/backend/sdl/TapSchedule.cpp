/*
 * Plays scripted taps as touch events, one event per update() at most, from a list sorted by time.
 */
#include "backend/sdl/TapSchedule.h"

#include <algorithm>

#include "core/EventDispatcher.h"

namespace qz {

void TapSchedule::add(const Vec2& designPoint, float atSeconds) {
    Tap tap;
    tap.point = designPoint;
    tap.at = atSeconds;
    // Inserting after equal times keeps those taps in the order they were added.
    auto later = std::upper_bound(_taps.begin(), _taps.end(), tap,
                                  [](const Tap& a, const Tap& b) { return a.at < b.at; });
    _taps.insert(later, tap);
}

void TapSchedule::update(float gameTime, EventDispatcher* dispatcher) {
    if (_taps.empty()) {
        return;
    }
    // The tap stays at the front while down, so its release uses the same point.
    const Tap& next = _taps.front();
    if (_down) {
        dispatcher->dispatchTouchEnded(TOUCH_ID, next.point);
        _taps.erase(_taps.begin());
        _down = false;
    } else if (next.at <= gameTime) {
        dispatcher->dispatchTouchBegan(TOUCH_ID, next.point);
        _down = true;
    }
}

}  // namespace qz
