#pragma once

#include <cstdio>
#include <string>

// Sends all that is written to stdout and stderr, by this process and by the Java VM in it, to a
// file while it lives, so that the VM's own messages can be checked.
class OutputCapture {
  public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // All written so far.
    std::string text() const;
    // Puts stdout and stderr back and answers all that was written.
    std::string finish();

  private:
    std::FILE* _file;
    int _stdout;
    int _stderr;
};
