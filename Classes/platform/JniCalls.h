#pragma once

// The four shapes of static host call the game makes. A host without the class or method makes
// the call a no-op; the query then answers false.
void callStaticVoidMethod(const char* className, const char* methodName);
bool callStaticBoolMethodBoolean(const char* className, const char* methodName);
void callStaticVoidMethodWithFloatInt(const char* className, const char* methodName, float f,
                                      int i);
void callStaticVoidMethodWithIntAndInt(const char* className, const char* methodName, int a, int b);
