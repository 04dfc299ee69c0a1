/*
 * Calls static methods of the host's Java classes by class path and name. In each call, find()
 * fills a Target with the thread's environment, the class and the method id; the JNI function that
 * fits the signature is called, and clearThrown() deals with an exception. Classes and method ids
 * are cached, misses included, so a missing one is reported once and not looked up again. The
 * result tells whether the method was found and called, not whether it ran without throwing.
 */
#include "JniHost.h"

#include <cstdio>

namespace qz {

namespace {

// Detaches, when the thread ends, a thread that the bridge attached to the VM.
struct AttachedThread {
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
    JavaVM* vm = nullptr;
};

// One per thread, so its destructor runs when that thread ends. Its vm stays null on a thread that
// was attached by someone else, such as the one that loads the library; detaching that one is not
// the bridge's business.
thread_local AttachedThread attachedThread;

}  // namespace

JniHost::JniHost(JavaVM* vm) : _vm(vm) {}

void JniHost::preload(std::initializer_list<const char*> classPaths) {
    // Without an environment nothing is cached, and each class is then looked up at its first
    // call, on whatever thread makes it.
    if (JNIEnv* e = env()) {
        for (const char* classPath : classPaths) {
            findClass(e, classPath);
        }
    }
}

bool JniHost::callVoid(const char* classPath, const char* method) {
    Target t;
    if (!find(classPath, method, "()V", &t)) {
        return false;
    }
    t.env->CallStaticVoidMethod(t.cls, t.method);
    clearThrown(t.env, classPath, method);
    return true;
}

bool JniHost::callBool(const char* classPath, const char* method, bool* result) {
    Target t;
    // When the method is missing, *result keeps the value the caller gave it.
    if (!find(classPath, method, "()Z", &t)) {
        return false;
    }
    // After an exception the returned value means nothing, so a method that throws gives false in
    // *result, while callBool() itself still returns true.
    const jboolean answer = t.env->CallStaticBooleanMethod(t.cls, t.method);
    *result = !clearThrown(t.env, classPath, method) && answer == JNI_TRUE;
    return true;
}

bool JniHost::callVoidFloatInt(const char* classPath, const char* method, float f, int i) {
    Target t;
    if (!find(classPath, method, "(FI)V", &t)) {
        return false;
    }
    // A float goes through the variable arguments as a double; JNI narrows it back for "F".
    t.env->CallStaticVoidMethod(t.cls, t.method, static_cast<jdouble>(f), static_cast<jint>(i));
    clearThrown(t.env, classPath, method);
    return true;
}

bool JniHost::callVoidIntInt(const char* classPath, const char* method, int a, int b) {
    Target t;
    if (!find(classPath, method, "(II)V", &t)) {
        return false;
    }
    t.env->CallStaticVoidMethod(t.cls, t.method, static_cast<jint>(a), static_cast<jint>(b));
    clearThrown(t.env, classPath, method);
    return true;
}

JNIEnv* JniHost::env() {
    if (_vm == nullptr) {
        return nullptr;
    }
    void* e = nullptr;
    const jint status = _vm->GetEnv(&e, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (_vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) {
            std::fprintf(stderr,
                         "quenzel_bridge: this thread could not be attached to the Java VM; host "
                         "calls from it do nothing\n");
            return nullptr;
        }
        // Marks the thread for detaching at its end; a thread must not exit while still attached
        // to the VM.
        attachedThread.vm = _vm;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(e);
}

jclass JniHost::findClass(JNIEnv* e, const char* classPath) {
    const auto known = _classes.find(classPath);
    if (known != _classes.end()) {
        return known->second;
    }
    jclass global = nullptr;
    if (jclass local = e->FindClass(classPath)) {
        // A local reference holds only on this thread and until the native call returns, so the
        // cache needs a global one.
        global = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
    } else {
        // A failed FindClass() leaves an exception pending, which has to go before the next JNI
        // call.
        e->ExceptionClear();
        std::fprintf(stderr,
                     "quenzel_bridge: the host has no class %s; calls into it do nothing (add the "
                     "class to the app under that package)\n",
                     classPath);
    }
    _classes.emplace(classPath, global);
    return global;
}

bool JniHost::find(const char* classPath, const char* method, const char* signature,
                   Target* target) {
    JNIEnv* e = env();
    jclass cls = e != nullptr ? findClass(e, classPath) : nullptr;
    if (cls == nullptr) {
        return false;
    }
    // The signature is part of the key to keep overloads apart: class "a/B", method "show" and
    // "(II)V" give "a/B.show(II)V".
    const std::string key = std::string(classPath) + '.' + method + signature;
    auto known = _methods.find(key);
    if (known == _methods.end()) {
        jmethodID id = e->GetStaticMethodID(cls, method, signature);
        if (id == nullptr) {
            e->ExceptionClear();
            std::fprintf(stderr,
                         "quenzel_bridge: the host class %s has no static method %s%s; the call "
                         "does nothing (declare it public static with that signature)\n",
                         classPath, method, signature);
        }
        known = _methods.emplace(key, id).first;
    }
    if (known->second == nullptr) {
        return false;
    }
    *target = Target{e, cls, known->second};
    return true;
}

bool JniHost::clearThrown(JNIEnv* e, const char* classPath, const char* method) {
    if (!e->ExceptionCheck()) {
        return false;
    }
    // Printing comes before clearing, while the exception is still there to describe.
    e->ExceptionDescribe();
    e->ExceptionClear();
    std::fprintf(stderr,
                 "quenzel_bridge: the host method %s.%s threw the exception above; it was cleared "
                 "and the game goes on (fix the host method)\n",
                 classPath, method);
    return true;
}

}  // namespace qz
