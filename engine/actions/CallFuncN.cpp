/*
 * Like CallFunc, but passes the function the node held in _target when update() runs.
 */
#include "engine/actions/CallFuncN.h"

#include <cstdio>
#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* call = new (std::nothrow) CallFuncN();
    return finishCreate(call, call && call->initWithFunction(function));
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& function) {
    if (!function) {
        std::fprintf(stderr, "qz::CallFuncN::create: the function is empty; pass one to call\n");
        return false;
    }
    _function = function;
    return true;
}

void CallFuncN::update(float) {
    // startWithTarget() sets _target and stop() clears it, so the function gets the node only
    // between the two.
    _function(_target);
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

}  // namespace qz
