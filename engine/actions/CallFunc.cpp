/*
 * Holds a function object and calls it from update(), which the base class's step() reaches.
 */
#include "engine/actions/CallFunc.h"

#include <cstdio>
#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* call = new (std::nothrow) CallFunc();
    return finishCreate(call, call && call->initWithFunction(function));
}

bool CallFunc::initWithFunction(const std::function<void()>& function) {
    if (!function) {
        std::fprintf(stderr, "qz::CallFunc::create: the function is empty; pass one to call\n");
        return false;
    }
    _function = function;
    return true;
}

void CallFunc::update(float) {
    _function();
}

CallFunc* CallFunc::clone() const {
    // The clone gets its own copy of the function object, but whatever that captured by pointer or
    // reference is still shared.
    return create(_function);
}

}  // namespace qz
