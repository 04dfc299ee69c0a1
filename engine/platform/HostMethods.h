#pragma once

#include <memory>

namespace qz {

// The static methods of the app that hosts the game (the Android activity over JNI, or the
// desktop program), found by JNI class path, method name and signature. Each call answers false
// when the host has no such method; `result` is then left alone.
class HostMethods {
  public:
    virtual ~HostMethods() = default;

    virtual bool callVoid(const char* classPath, const char* method) = 0;
    virtual bool callBool(const char* classPath, const char* method, bool* result) = 0;
    virtual bool callVoidFloatInt(const char* classPath, const char* method, float f, int i) = 0;
    virtual bool callVoidIntInt(const char* classPath, const char* method, int a, int b) = 0;

    // The running host; null (every call a no-op) until one is installed.
    static HostMethods* get();
    static void install(std::unique_ptr<HostMethods> host);

  private:
    static std::unique_ptr<HostMethods> _host;
};

}  // namespace qz
