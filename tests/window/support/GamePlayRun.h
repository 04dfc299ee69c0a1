#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ProgramRun.h"

// The desktop program playing one level in its window, the same candies every run, and the
// lines its play report printed.
struct GamePlayRun {
    ProgramRun program;
    std::vector<std::string> report;

    // `arguments` go to the program as they stand (quote paths). An empty `levelFile` plays the
    // game's own levels; progress is kept in `dataDir`.
    static GamePlayRun of(int level, const std::string& arguments,
                          const std::string& dataDir = ::testing::TempDir(),
                          const std::string& levelFile = "");

    // The hinted swap of the first report line that has one, as "X,Y>X2,Y2"; "" when none.
    std::string firstHint() const;
};

// The value after "key " in a report line, -1 when absent.
int reportField(const std::string& line, const std::string& key);
// The counts still wanted of each target, in the order of the top bar.
std::vector<int> reportTargets(const std::string& line);

// Writes the booster stock ("0,3,3,3,3") into the progress a run of `levelFile` on `dataDir`
// reads: a level file of one's own keeps a store of its own.
void storeBoosterStock(const std::string& dataDir, const std::string& levelFile,
                       const std::string& stock);
