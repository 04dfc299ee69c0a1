#pragma once

#include <chrono>
#include <ostream>
#include <string>

// One progress line on stderr, "quenzel-sim: played 40 of 200 runs", redrawn at most ten times a
// second and always for the last step; ended with a newline when it goes.
class ProgressLine {
  public:
    // `what` names what is counted ("runs").
    ProgressLine(std::ostream& err, int total, std::string what = "runs");
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(int done);

  private:
    std::ostream& _err;
    int _total;
    std::string _what;
    bool _shown = false;
    std::chrono::steady_clock::time_point _last;
};
