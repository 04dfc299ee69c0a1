/*
 * Detaches the node from its parent on update. Sequence, Repeat and Spawn test their own _target
 * after updating a child, because a child's effect may stop them.
 */
#include "engine/actions/RemoveSelf.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace qz {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* remove = new (std::nothrow) RemoveSelf();
    if (remove != nullptr) {
        remove->_cleanup = cleanup;
    }
    return finishCreate(remove, true);
}

void RemoveSelf::update(float) {
    _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

}  // namespace qz
