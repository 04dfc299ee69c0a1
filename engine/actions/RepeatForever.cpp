/*
 * Steps one retained inner action and restarts it each time it is done, so the cycle goes on until
 * something stops it. The inner action is driven through step with frame time, not through update,
 * since there is no overall length to take a fraction of.
 */
#include "engine/actions/RepeatForever.h"

#include <cstdio>
#include <new>

#include "engine/actions/ActionInterval.h"
#include "engine/base/FinishCreate.h"

namespace qz {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new (std::nothrow) RepeatForever();
    return finishCreate(repeat, repeat && repeat->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        std::fprintf(stderr,
                     "qz::RepeatForever: the action to repeat is null (a failed create?); check "
                     "it first\n");
        return false;
    }
    action->retain();
    _inner = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (_inner != nullptr) {
        _inner->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // Stopped by what the action did, or not at its end yet.
    if (_target == nullptr || !_inner->isDone()) {
        return;
    }
    // Carry the time past the end into the next run so the rhythm does not drift.
    const float overshoot = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    _inner->startWithTarget(_target);
    _inner->step(0.0f);
    // The zero step may itself have stopped the repeat, so the target is tested again. With an
    // inner length of 1 s and 1.25 s elapsed, the new run is stepped on by 0.25 s.
    if (_target != nullptr) {
        _inner->step(overshoot);
    }
}

bool RepeatForever::isDone() const {
    return false;
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = _inner->reverse();
    // An inner action without a reverse makes the whole reverse null, without going through create
    // and its message about a null action.
    return inner != nullptr ? create(inner) : nullptr;
}

}  // namespace qz
