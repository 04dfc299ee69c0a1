/*
 * Runs per-frame callbacks and timers for opaque targets, leaving out paused ones. While update()
 * walks the entries, removals only set a dead flag and additions wait in the pending vectors,
 * because resizing a vector would move the callback being executed. When both walks are done, dead
 * entries are erased and the live pending ones merged in; outside update() the same calls change
 * the vectors directly.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <functional>

namespace qz {

namespace {

// Fixed 1/60 s steps do not add up exactly to round intervals in float.
constexpr float kTimeTolerance = 1e-4f;

template <typename Entry>
void markDead(std::vector<Entry>& entries, const void* target) {
    for (Entry& e : entries) {
        if (e.target == target) {
            e.dead = true;
        }
    }
}

}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    _updating = true;
    // Indices, not iterators: callbacks only mark entries dead, so the vectors keep their size.
    for (size_t i = 0; i < _updates.size(); ++i) {
        // Checked right before each call, since an earlier callback of this frame may have removed
        // or paused the target.
        if (!_updates[i].dead && !isTargetPaused(_updates[i].target)) {
            _updates[i].callback(dt);
        }
    }
    for (size_t i = 0; i < _timers.size(); ++i) {
        if (!_timers[i].dead && !isTargetPaused(_timers[i].target)) {
            runTimer(_timers[i], dt);
        }
    }
    _updating = false;
    collectDead();
    for (UpdateEntry& e : _pendingUpdates) {
        // An entry added and removed again within one frame is dropped here without ever having
        // run.
        if (!e.dead) {
            insertUpdate(std::move(e));
        }
    }
    _pendingUpdates.clear();
    for (Timer& t : _pendingTimers) {
        if (!t.dead) {
            _timers.push_back(std::move(t));
        }
    }
    _pendingTimers.clear();
}

// Paused targets never get here, so their timers stand still and have nothing to catch up on
// later. A timer with `repeat` 2 dies after its third call, when timesRun 3 exceeds 2.
void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed + kTimeTolerance < timer.delay) {
            return;
        }
        // Time beyond the delay counts towards the first interval, but only from the next frame
        // on: a delay of 0.5 reached at 0.6 leaves 0.1.
        timer.elapsed -= timer.delay;
        timer.waitingForDelay = false;
        ++timer.timesRun;
        timer.callback(timer.delay);
        if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
            timer.dead = true;
        }
        return;
    }
    // An interval of 0 must not reach the loop below, which could then spin without end.
    if (timer.interval <= 0.f) {
        ++timer.timesRun;
        timer.elapsed = 0.f;
        timer.callback(dt);
        if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
            timer.dead = true;
        }
        return;
    }
    // Catches up when one frame spans several intervals.
    while (!timer.dead && timer.elapsed + kTimeTolerance >= timer.interval) {
        // With interval 0.1 and elapsed 0.25 the callback runs twice and 0.05 is kept. The
        // tolerance can let a call through slightly early; max() then keeps elapsed from going
        // negative.
        timer.elapsed = std::max(0.f, timer.elapsed - timer.interval);
        ++timer.timesRun;
        timer.callback(timer.interval);
        if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
            timer.dead = true;
        }
    }
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    auto alive = [target](const UpdateEntry& e) { return e.target == target && !e.dead; };
    if (std::any_of(_updates.begin(), _updates.end(), alive) ||
        std::any_of(_pendingUpdates.begin(), _pendingUpdates.end(), alive)) {
        // The live entry wins: the new callback, priority and paused state are all ignored.
        return;
    }
    setPaused(target, paused);
    UpdateEntry entry{target, priority, _nextOrder++, std::move(callback)};
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::insertUpdate(UpdateEntry entry) {
    // The order number is taken when scheduling, so entries held back during a frame still line up
    // by when they were asked for.
    auto pos = std::upper_bound(
        _updates.begin(), _updates.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    _updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    markDead(_updates, target);
    markDead(_pendingUpdates, target);
    if (!_updating) {
        collectDead();
    }
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    unschedule(key, target);
    // Pausing belongs to the target, so passing false here also resumes its other callbacks.
    setPaused(target, paused);
    Timer timer{target, key, std::move(callback), interval, repeat, delay};
    // Without a delay the first call comes after one interval, not at once.
    timer.waitingForDelay = delay > 0.f;
    if (_updating) {
        _pendingTimers.push_back(std::move(timer));
    } else {
        _timers.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto* timers : {&_timers, &_pendingTimers}) {
        for (Timer& t : *timers) {
            if (t.target == target && t.key == key) {
                t.dead = true;
            }
        }
    }
    if (!_updating) {
        collectDead();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto match = [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; };
    return std::any_of(_timers.begin(), _timers.end(), match) ||
           std::any_of(_pendingTimers.begin(), _pendingTimers.end(), match);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    markDead(_updates, target);
    markDead(_pendingUpdates, target);
    markDead(_timers, target);
    markDead(_pendingTimers, target);
    // Leaves no stale pointer behind, so a new object at the same address does not start out
    // paused.
    setPaused(target, false);
    if (!_updating) {
        collectDead();
    }
}

void Scheduler::unscheduleAll() {
    for (auto& e : _updates) {
        e.dead = true;
    }
    for (auto& t : _timers) {
        t.dead = true;
    }
    // These can go at once even during a frame, since a running callback sits in _updates or
    // _timers.
    _pendingUpdates.clear();
    _pendingTimers.clear();
    _pausedTargets.clear();
    if (!_updating) {
        collectDead();
    }
}

void Scheduler::pauseTarget(void* target) {
    setPaused(target, true);
}

void Scheduler::resumeTarget(void* target) {
    setPaused(target, false);
}

// Has to search by the ordering setPaused() inserts with; std::less also orders unrelated
// pointers, for which a plain < promises nothing.
bool Scheduler::isTargetPaused(const void* target) const {
    return !_pausedTargets.empty() &&
           std::binary_search(_pausedTargets.begin(), _pausedTargets.end(), target,
                              std::less<const void*>());
}

void Scheduler::setPaused(void* target, bool paused) {
    const auto position = std::lower_bound(_pausedTargets.begin(), _pausedTargets.end(), target,
                                           std::less<const void*>());
    const bool listed = position != _pausedTargets.end() && *position == target;
    if (paused && !listed) {
        _pausedTargets.insert(position, target);
    } else if (!paused && listed) {
        _pausedTargets.erase(position);
    }
}

// Shifts entries and destroys callbacks, so it must not run while update() is still walking the
// vectors.
void Scheduler::collectDead() {
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const UpdateEntry& e) { return e.dead; }),
                   _updates.end());
    _timers.erase(
        std::remove_if(_timers.begin(), _timers.end(), [](const Timer& t) { return t.dead; }),
        _timers.end());
}

}  // namespace qz
