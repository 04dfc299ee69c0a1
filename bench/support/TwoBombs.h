#pragma once

#include <string>

// The level of the two colour bombs' benchmarks, one object of the level file (which always holds
// ten rows): colours 1-4 in a pattern without a line, the two bombs side by side in the middle
// row; the sources bring all six colours. Far more targets and moves than one cascade uses, so
// the level never ends.
constexpr const char* kTwoBombsLevel =
    R"({"Height":9,"Width":9,"cells":[[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0]],
    "candies":[[1,2,3,4,1,2,3,4,1],[3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],
    [3,4,1,2,3,4,1,2,3],[1,2,3,4,71,71,3,4,1],[3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],
    [3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],[0,0,0,0,0,0,0,0,0]],
    "moveortime":0,"movecount":100,"targets":[{"target":1,"count":1000000},
    {"target":0,"count":0},{"target":0,"count":0},{"target":0,"count":0}],
    "scores":[1000,2000,3000],"color":63,"generateMoving":false})";

// The row of the bombs and the column of the left one.
constexpr int kBombRow = 4;
constexpr int kBombColumn = 4;

// The whole level file with kTwoBombsLevel as its only level, for the catalogue.
inline std::string twoBombsLevelFile() {
    return std::string(R"({"levels":[)") + kTwoBombsLevel + "]}";
}

// The game scene's cascade after the swap: well under twenty seconds at 60 frames a second, and
// more than one second when the bombs set it off.
constexpr int kMaxCascadeFrames = 1200;
constexpr int kMinCascadeFrames = 60;
