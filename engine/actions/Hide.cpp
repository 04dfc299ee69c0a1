/*
 * Hides the node whatever t is given; the reverse is a Show, which leaves the node visible even if
 * it was hidden before.
 */
#include "engine/actions/Hide.h"

#include <new>

#include "engine/actions/Show.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace qz {

Hide* Hide::create() {
    return finishCreate(new (std::nothrow) Hide(), true);
}

void Hide::update(float) {
    _target->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

}  // namespace qz
