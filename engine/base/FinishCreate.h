#pragma once

namespace qz {

// The engine's create convention: an object whose init succeeded is handed back autoreleased,
// otherwise it is destroyed and the caller gets null.
template <class T>
T* finishCreate(T* object, bool initialised) {
    if (object == nullptr) {
        return nullptr;
    }
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace qz
