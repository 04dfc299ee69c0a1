#pragma once

#include <string>

// Runs a program to its end through the shell and keeps what it printed.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // `commandLine` is given to /bin/sh as it stands; quote paths that may hold spaces.
    static ProgramRun of(const std::string& commandLine);
};
