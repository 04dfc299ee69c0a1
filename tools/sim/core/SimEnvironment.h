#pragma once

#include <string>
#include <vector>

// Readies the process for headless play: the game's resources looked up in `searchPaths`, its
// sprite sheets loaded, and a progress store in memory, so that no player's progress is read or
// written.
void prepareSimEnvironment(const std::vector<std::string>& searchPaths);
