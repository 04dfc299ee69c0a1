/*
 * Counts an object's owners inside the object and deletes it when release() takes the count to
 * zero.
 */
#include "engine/base/Ref.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"

namespace qz {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain() {
    ++_referenceCount;
}

void Ref::release() {
    // Tested before the decrement, because an unsigned 0 would wrap round to a huge count.
    if (_referenceCount == 0) {
        std::fprintf(stderr,
                     "qz::Ref::release: object %p released more often than retained; "
                     "check the retain/release pairs of its owner\n",
                     static_cast<void*>(this));
        std::abort();
    }
    if (--_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace qz
