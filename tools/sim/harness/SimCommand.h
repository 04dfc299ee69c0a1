#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs quenzel-sim with the arguments after the program name, the game's resources looked up
// in `searchPaths`. Returns the exit code: 0 done, 1 the game failed, 2 bad arguments or level
// file.
int runSimCommand(const std::vector<std::string>& args, const std::vector<std::string>& searchPaths,
                  std::ostream& out, std::ostream& err);
