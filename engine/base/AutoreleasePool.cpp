#include "engine/base/AutoreleasePool.h"

#include <utility>

#include "engine/base/Ref.h"

namespace qz {

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: releasing nodes during static destruction would reach dead singletons.
    static AutoreleasePool* instance = new AutoreleasePool();
    return instance;
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may autorelease more, into the other vector; both keep their storage for the
    // next frame, and a nested clear() only finds the spare taken.
    std::vector<Ref*> batch = std::move(_spare);
    while (!_objects.empty()) {
        batch.swap(_objects);
        for (Ref* object : batch) {
            object->release();
        }
        batch.clear();
    }
    _spare = std::move(batch);
}

}  // namespace qz
