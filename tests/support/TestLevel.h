#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/Level.h"

// A level described in a test, written out as the level file would hold it.
struct TestLevel {
    int height = 3;
    int width = 3;
    // Rows from the top; missing rows and columns are plain cells (code 0).
    std::vector<std::vector<int>> cells;
    std::vector<std::vector<int>> candies;
    bool timeLimited = false;
    int moves = 10;
    std::vector<std::pair<int, int>> targets;  // (target, count), padded to four entries
    int scores[3] = {100, 200, 300};
    int colorBits = 0x3f;
    std::string generateMoving = "false";

    std::string json() const;
    // Null when the level is not valid.
    std::unique_ptr<Level> build(std::string* problem = nullptr) const;
};

// A level file holding the given level objects.
std::string levelFile(const std::vector<std::string>& levelObjects);
