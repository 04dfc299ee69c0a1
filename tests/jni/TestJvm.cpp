/*
 * Starts a Java VM inside the test process and calls static Java methods by name, turning Java
 * exceptions into test failures. If the VM cannot start, that is reported once and _env stays
 * null, so later calls return without doing anything. The calls share find for the lookup and
 * failOnException after each step that may throw.
 */
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>

TestJvm::TestJvm(const std::string& classPath) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string libraryPathOption = std::string("-Djava.library.path=") + QZ_BRIDGE_DIR;
    std::string checkOption = "-Xcheck:jni";
    // The options point into the strings above, which must therefore live until the VM has been
    // created.
    JavaVMOption options[] = {{classPathOption.data(), nullptr},
                              {libraryPathOption.data(), nullptr},
                              {checkOption.data(), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 3;
    args.options = options;
    // An option the VM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
        ADD_FAILURE() << "JNI_CreateJavaVM failed; a process holds one VM only, so run each test "
                         "in a process of its own (ctest does)";
        return;
    }
    // This environment is valid only on the thread that created the VM, so the methods here must
    // be called from that thread.
    _env = static_cast<JNIEnv*>(env);
}

void TestJvm::loadBridge() {
    if (!started()) {
        return;
    }
    callStaticWithText("com/quenzel/game/test/TestApp", "load", "quenzel_bridge");
}

void TestJvm::callStaticWithText(const char* classPath, const char* method, const char* text) {
    if (!started()) {
        return;
    }
    jstring string = _env->NewStringUTF(text);
    callStatic(classPath, method, "(Ljava/lang/String;)V", string);
    _env->DeleteLocalRef(string);
}

void TestJvm::callStatic(const char* classPath, const char* method, const char* signature, ...) {
    jclass cls = nullptr;
    if (jmethodID id = find(classPath, method, signature, &cls)) {
        va_list args;
        va_start(args, signature);
        _env->CallStaticVoidMethodV(cls, id, args);
        va_end(args);
        failOnException(method);
    }
    // The class may have been found even when the method was not, so its reference is released
    // outside the branch.
    if (cls != nullptr) {
        _env->DeleteLocalRef(cls);
    }
}

std::string TestJvm::callStaticString(const char* classPath, const char* method) {
    std::string text;
    jclass cls = nullptr;
    if (jmethodID id = find(classPath, method, "()Ljava/lang/String;", &cls)) {
        auto string = static_cast<jstring>(_env->CallStaticObjectMethod(cls, id));
        failOnException(method);
        if (string != nullptr) {
            const char* chars = _env->GetStringUTFChars(string, nullptr);
            // Copied before the release, after which chars is no longer valid.
            text = chars;
            _env->ReleaseStringUTFChars(string, chars);
            _env->DeleteLocalRef(string);
        }
    }
    if (cls != nullptr) {
        _env->DeleteLocalRef(cls);
    }
    return text;
}

jmethodID TestJvm::find(const char* classPath, const char* method, const char* signature,
                        jclass* cls) {
    if (!started()) {
        return nullptr;
    }
    *cls = _env->FindClass(classPath);
    // Cleared before the method lookup, which must not run with an exception pending.
    failOnException(classPath);
    jmethodID id = *cls != nullptr ? _env->GetStaticMethodID(*cls, method, signature) : nullptr;
    failOnException(method);
    return id;
}

void TestJvm::failOnException(const char* what) {
    if (_env->ExceptionCheck()) {
        // Printed first, since clearing discards the exception.
        _env->ExceptionDescribe();
        _env->ExceptionClear();
        ADD_FAILURE() << "Java exception in " << what << " (described above)";
    }
}
