#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "engine/platform/HostMethods.h"

namespace qz {

// The host's static methods reached through the JVM. Classes are found once and held as global
// references, so that calls from the engine's thread, whose class loader cannot see the app's
// classes, still reach them. A Java exception thrown by a host method is described and cleared:
// left pending, it would make every later JNI call fail.
class JniHost : public HostMethods {
  public:
    explicit JniHost(JavaVM* vm);

    // Finds the classes now; call it on a thread whose class loader sees the app's classes
    // (JNI_OnLoad's).
    void preload(std::initializer_list<const char*> classPaths);

    bool callVoid(const char* classPath, const char* method) override;
    bool callBool(const char* classPath, const char* method, bool* result) override;
    bool callVoidFloatInt(const char* classPath, const char* method, float f, int i) override;
    bool callVoidIntInt(const char* classPath, const char* method, int a, int b) override;

  private:
    struct Target {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID method = nullptr;
    };

    // The thread's environment, attaching the thread when it is not attached yet.
    JNIEnv* env();
    jclass findClass(JNIEnv* env, const char* classPath);
    // False when there is no VM, no such class or no such static method.
    bool find(const char* classPath, const char* method, const char* signature, Target* target);
    // Describes and clears a pending exception thrown by `method`; true if there was one.
    static bool clearThrown(JNIEnv* env, const char* classPath, const char* method);

    JavaVM* _vm;
    // Global references; null for a class the host does not have. They live as long as the
    // library: a class held here is never unloaded, so its method ids stay valid too.
    std::unordered_map<std::string, jclass> _classes;
    std::unordered_map<std::string, jmethodID> _methods;
};

}  // namespace qz
