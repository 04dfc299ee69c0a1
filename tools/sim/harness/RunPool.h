#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "harness/BotRun.h"

// Runs `count` independent runs, `run(i)` giving run i, over `jobs` worker processes (the game's
// singletons rule out threads); jobs 1 runs them here. `progress(done)` follows each finished
// run. False, with the reason on `err`, when a worker did not deliver its runs.
bool runInWorkers(int count, int jobs, const std::function<RunResult(int)>& run,
                  const std::function<void(int)>& progress, std::vector<RunResult>* results,
                  std::ostream& err);
