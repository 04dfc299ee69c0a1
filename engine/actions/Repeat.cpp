/*
 * Maps its own 0..1 time onto a number of back-to-back runs of one retained inner action. Starting
 * it begins the first run; each update finishes the runs already passed, restarting the inner
 * action between them, then drives the current run with its local time.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new (std::nothrow) Repeat();
    return finishCreate(repeat, repeat && repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        std::fprintf(stderr,
                     "qz::Repeat: the action to repeat is null (a failed create?); check it "
                     "first\n");
        return false;
    }
    if (!initWithDuration(action->getDuration() * static_cast<float>(times))) {
        return false;
    }
    // Retained only after the checks that can fail, so the destructor releases just what was
    // taken.
    action->retain();
    _inner = action;
    _times = times;
    return true;
}

Repeat::~Repeat() {
    if (_inner != nullptr) {
        _inner->release();
    }
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _inner->startWithTarget(target);
}

void Repeat::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float loops = t * static_cast<float>(_times);
    const unsigned reached =
        t >= 1.0f ? _times : std::min(_times, static_cast<unsigned>(std::max(0.0f, loops)));
    // With 4 runs, a jump from t = 0.2 to 0.6 gives loops = 2.4: runs 0 and 1 are finished on
    // their end values, then run 2 gets about 0.4.
    while (_completed < reached) {
        _inner->update(1.0f);
        if (_target == nullptr) {
            return;  // what the action did stopped the repeat
        }
        _inner->stop();
        ++_completed;
        if (_completed < _times) {
            _inner->startWithTarget(_target);
        }
    }
    // If an ease swings t back, _completed does not drop; the current run is held at 0 instead.
    if (_completed < _times) {
        _inner->update(std::max(0.0f, loops - static_cast<float>(_completed)));
    }
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = _inner->reverse();
    return inner != nullptr ? create(inner, _times) : nullptr;
}

}  // namespace qz
