/*
 * Gives actions their default behaviour: remember a target, do nothing on update and count as done
 * at once, so an action that lasts longer has to override isDone().
 */
#include "engine/actions/Action.h"

#include <cstdio>

namespace qz {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::update(float) {}

bool Action::isDone() const {
    return true;
}

Action* Action::reverse() const {
    reportNoReverse();
    return nullptr;
}

void Action::reportNoReverse() {
    std::fprintf(stderr,
                 "qz::Action::reverse: this action sets absolute values and has no reverse; "
                 "build the way back with a To action to the start value or use a By action\n");
}

}  // namespace qz
