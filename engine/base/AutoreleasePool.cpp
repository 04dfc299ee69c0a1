#include "base/AutoreleasePool.h"

#include "base/Ref.h"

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
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

}  // namespace qz
