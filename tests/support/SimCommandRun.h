#pragma once

#include <string>
#include <vector>

// quenzel-sim run in the test's process, with the game's resources, as a level designer runs it.
struct CommandResult {
    int code = 0;
    std::string out;
    std::string err;
};

CommandResult runSim(const std::vector<std::string>& args);
