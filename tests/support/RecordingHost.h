#pragma once

#include <string>
#include <vector>

#include "engine/platform/HostMethods.h"

// Stands in for the app that hosts the game: writes down every call as "method a b" (a float with
// one decimal) and answers every question alike, yes unless told otherwise.
class RecordingHost : public qz::HostMethods {
  public:
    // Makes a new one the running host; it lives until the next install.
    static RecordingHost* install();

    bool callVoid(const char* classPath, const char* method) override;
    bool callBool(const char* classPath, const char* method, bool* result) override;
    bool callVoidFloatInt(const char* classPath, const char* method, float f, int i) override;
    bool callVoidIntInt(const char* classPath, const char* method, int a, int b) override;

    void setAnswer(bool answer) { _answer = answer; }
    const std::vector<std::string>& calls() const { return _calls; }
    int timesCalled(const std::string& call) const;
    void clear() { _calls.clear(); }

  private:
    bool note(const std::string& call);

    std::vector<std::string> _calls;
    bool _answer = true;
};
