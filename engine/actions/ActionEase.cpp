/*
 * Wraps an interval action and passes it the outer action's fraction after bending it through
 * easeTime(); the inner action's own step() and clock are not used here.
 */
#include "engine/actions/ActionEase.h"

#include <cstdio>

namespace qz {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        std::fprintf(stderr,
                     "qz::ActionEase: the action to ease is null (a failed create?); check it "
                     "first\n");
        return false;
    }
    if (!initWithDuration(action->getDuration())) {
        return false;
    }
    // Retained only after both checks pass, so a failed init leaves _inner null and the destructor
    // has nothing to release.
    action->retain();
    _inner = action;
    return true;
}

ActionEase::~ActionEase() {
    if (_inner != nullptr) {
        _inner->release();
    }
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    _inner->update(t > 0.0f && t < 1.0f ? easeTime(t) : t);
}

}  // namespace qz
