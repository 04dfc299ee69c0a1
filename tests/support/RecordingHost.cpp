/*
 * Writes each host call down as one text, the method name followed by any numbers, and reports
 * success. The class name is dropped, and timesCalled matches the whole text.
 */
#include "support/RecordingHost.h"

#include <algorithm>
#include <cstdio>
#include <memory>

// HostMethods takes ownership; the returned pointer is only for looking, until another host is
// installed.
RecordingHost* RecordingHost::install() {
    auto host = std::make_unique<RecordingHost>();
    RecordingHost* running = host.get();
    qz::HostMethods::install(std::move(host));
    return running;
}

bool RecordingHost::callVoid(const char*, const char* method) {
    return note(method);
}

bool RecordingHost::callBool(const char*, const char* method, bool* result) {
    *result = _answer;
    return note(method);
}

bool RecordingHost::callVoidFloatInt(const char*, const char* method, float f, int i) {
    char text[64];
    // One decimal is kept, so 1.5 and 2 are noted as "1.5 2" after the name.
    std::snprintf(text, sizeof text, "%s %.1f %d", method, f, i);
    return note(text);
}

bool RecordingHost::callVoidIntInt(const char*, const char* method, int a, int b) {
    return note(std::string(method) + " " + std::to_string(a) + " " + std::to_string(b));
}

int RecordingHost::timesCalled(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

bool RecordingHost::note(const std::string& call) {
    _calls.push_back(call);
    return true;
}
