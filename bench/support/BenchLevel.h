#pragma once

#include <memory>

class Level;

// A level of a benchmark, from its level-file object, with the simulator's environment ready.
// Ends the program when the object is not a valid level: the benchmark's own text is wrong.
std::unique_ptr<Level> benchLevel(const char* levelObject, const char* benchName);
