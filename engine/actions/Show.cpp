/*
 * Makes the node visible on update, whatever t is given; the reverse hides it, even if it was
 * visible before this action ran.
 */
#include "engine/actions/Show.h"

#include <new>

#include "engine/actions/Hide.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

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
