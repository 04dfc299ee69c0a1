#pragma once

#include <string>
#include <utility>

// The desktop's analytics: one JSON object a line per level event, appended to a file, or printed
// on stdout when the path is empty (the browser's console).
class HostAnalyticsLog {
  public:
    explicit HostAnalyticsLog(std::string path) : _path(std::move(path)) {}

    // kind 0: level started, 1: won, 2: lost. A failure to write is said once on stderr.
    void append(int level, int kind);
    const std::string& getPath() const { return _path; }

  private:
    std::string _path;
    bool _failureReported = false;
};
