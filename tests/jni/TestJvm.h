#pragma once

#include <jni.h>

#include <string>

// A Java VM in this process, started with a class path, the bridge's folder as library path and
// -Xcheck:jni. The VM stays until the process ends: a process can never start a second one.
class TestJvm {
  public:
    explicit TestJvm(const std::string& classPath);

    bool started() const { return _env != nullptr; }
    // Loads the bridge through System.loadLibrary, as an app does, so that the VM runs JNI_OnLoad.
    void loadBridge();
    // A Java exception fails the test.
    void callStatic(const char* classPath, const char* method, const char* signature, ...);
    // A method of signature (Ljava/lang/String;)V.
    void callStaticWithText(const char* classPath, const char* method, const char* text);
    std::string callStaticString(const char* classPath, const char* method);

  private:
    // Null, failing the test, when the class or method is missing.
    jmethodID find(const char* classPath, const char* method, const char* signature, jclass* cls);
    void failOnException(const char* method);

    JNIEnv* _env = nullptr;
};
