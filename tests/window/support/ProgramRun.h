#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

// Runs a program to its end through the shell and keeps what it printed.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // `commandLine` is given to /bin/sh as it stands; quote paths that may hold spaces.
    static ProgramRun of(const std::string& commandLine);
    // What a run printed, one entry per line.
    static std::vector<std::string> linesOf(const std::string& text);
};

// The program's option that taps design point `at` at game time `seconds`, with a space after.
std::string touchOption(const qz::Vec2& at, float seconds);
