/*
 * Replays scripted touches by feeding the dispatcher at most one event per update, driven by a
 * three-state phase. Both constructor and adders funnel into a list sorted by time, whose front
 * entry is the touch in progress. That entry stays in the list until its end event is sent.
 */
#include "engine/platform/TapSchedule.h"

#include <algorithm>

#include "engine/core/EventDispatcher.h"

namespace qz {

void TapSchedule::add(const Vec2& designPoint, float atSeconds) {
    Tap tap;
    tap.point = designPoint;
    tap.at = atSeconds;
    insert(tap);
}

void TapSchedule::addDrag(const Vec2& from, const Vec2& to, float atSeconds) {
    Tap tap;
    tap.point = from;
    tap.at = atSeconds;
    tap.isDrag = true;
    tap.to = to;
    insert(tap);
}

TapSchedule::TapSchedule(const std::vector<RunOptions::Tap>& taps) {
    for (const RunOptions::Tap& tap : taps) {
        if (tap.isDrag) {
            addDrag(tap.designPoint, tap.dragTo, tap.atSeconds);
        } else {
            add(tap.designPoint, tap.atSeconds);
        }
    }
}

void TapSchedule::insert(const Tap& tap) {
    // upper_bound lands after entries of equal time, so touches sharing a time play in the order
    // they were added.
    auto later = std::upper_bound(_taps.begin(), _taps.end(), tap,
                                  [](const Tap& a, const Tap& b) { return a.at < b.at; });
    _taps.insert(later, tap);
}

void TapSchedule::update(float gameTime, EventDispatcher* dispatcher) {
    if (_taps.empty()) {
        return;
    }
    const Tap& next = _taps.front();
    if (_phase == Phase::UP) {
        if (next.at <= gameTime) {
            dispatcher->dispatchTouchBegan(TOUCH_ID, next.point);
            _phase = Phase::DOWN;
        }
    } else if (_phase == Phase::DOWN && next.isDrag) {
        dispatcher->dispatchTouchMoved(TOUCH_ID, next.to);
        _phase = Phase::MOVED;
    } else {
        // next refers into _taps, so the end event has to go out before the erase.
        dispatcher->dispatchTouchEnded(TOUCH_ID, next.isDrag ? next.to : next.point);
        _taps.erase(_taps.begin());
        _phase = Phase::UP;
    }
}

}  // namespace qz
