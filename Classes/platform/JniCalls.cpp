/*
 * Passes static calls, named by class and method, on to the host; without a host the void calls do
 * nothing and the bool call gives false.
 */
#include "platform/JniCalls.h"

#include "engine/platform/HostMethods.h"

void callStaticVoidMethod(const char* className, const char* methodName) {
    if (qz::HostMethods* host = qz::HostMethods::get()) {
        host->callVoid(className, methodName);
    }
}

bool callStaticBoolMethodBoolean(const char* className, const char* methodName) {
    bool result = false;
    qz::HostMethods* host = qz::HostMethods::get();
    // False can mean no host, a call that did not succeed or a method that answered false; the
    // caller cannot tell which.
    return host != nullptr && host->callBool(className, methodName, &result) && result;
}

void callStaticVoidMethodWithFloatInt(const char* className, const char* methodName, float f,
                                      int i) {
    if (qz::HostMethods* host = qz::HostMethods::get()) {
        host->callVoidFloatInt(className, methodName, f, i);
    }
}

void callStaticVoidMethodWithIntAndInt(const char* className, const char* methodName, int a,
                                       int b) {
    if (qz::HostMethods* host = qz::HostMethods::get()) {
        host->callVoidIntInt(className, methodName, a, b);
    }
}
