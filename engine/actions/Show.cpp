/*
 * Makes the target visible on each update, whatever the progress value, and gives a Hide action as
 * its reverse.
 */
#include "actions/Show.h"

#include <new>

#include "actions/Hide.h"
#include "base/FinishCreate.h"
#include "scene/Node.h"

namespace qz {

Show* Show::create() {
    return finishCreate(new (std::nothrow) Show(), true);
}

void Show::update(float) {
    _target->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

}  // namespace qz
