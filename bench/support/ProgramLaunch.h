#pragma once

#include <string>
#include <vector>

// One run of the desktop program, started afresh as a player would start it.
struct ProgramLaunch {
    // From the spawn until `until` was printed (or the program ended).
    double seconds = 0.0;
    std::string printed;
    // The most memory the program held at once, in kilobytes (0 when it was not waited for).
    long peakKilobytes = 0;
    int exitStatus = -1;
    // Empty when the program ran.
    std::string problem;
};

// A scratch folder for this benchmark process, made once.
std::string benchScratchFolder();

// Runs `program` with `arguments`, stdout captured. With `until`, the time is taken when a line
// holding it is complete; the program is then still waited for.
ProgramLaunch launchProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& until = "");
