#pragma once

#include <string>
#include <vector>

// Readies the process for headless play: the game's resources looked up in `searchPaths`, its
// sprite sheets loaded, a progress store in memory, so that no player's progress is read or
// written, and frames nobody sees, so that effects only keep their clocks.
void prepareSimEnvironment(const std::vector<std::string>& searchPaths);
