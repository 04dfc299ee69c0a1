#pragma once

#include <string>

#include "harness/BotRun.h"

class Level;

// Win rates at or above this count as easy in the report, below kHardWinRate as hard.
constexpr double kEasyWinRate = 0.90;
constexpr double kHardWinRate = 0.15;

// One level's line of the report: the level as designed and how the runs went.
struct ReportRow {
    int level = 0;
    bool moveLimited = true;
    // Moves or seconds.
    int limit = 0;
    // "30 x red, 10 x ice", in the level's order.
    std::string goals;
    int runs = 0;
    int wins = 0;
    double winRate = 0.0;
    // Moves or seconds left when the last goal was met, over the won runs; 0 without wins.
    double meanLeftOnWin = 0.0;
    // Of the final scores of the won runs (the ones that earn stars), by nearest rank; 0 without
    // wins.
    int scoreP10 = 0;
    int scoreP50 = 0;
    int scoreP90 = 0;
    // Share of the runs per star count 0-3 (a lost run has none).
    double starShares[4] = {};
    int stuck = 0;

    // "moves 20" or "seconds 60".
    std::string mode() const;

    static ReportRow of(const Level& level, const RunResult* runs, int count);
};
