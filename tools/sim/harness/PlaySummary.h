#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "harness/BotRun.h"

// What a designer reads off many bot runs of one level.
struct PlaySummary {
    int runs = 0;
    int wins = 0;
    double winRate = 0.0;
    double scoreMean = 0.0;
    double scoreMedian = 0.0;
    // Runs per star count 0-3.
    int stars[4] = {};
    double movesUsedMean = 0.0;
    // Runs in which bonus time ran, and the points made after the level ended over all the
    // points of all runs.
    int bonusRuns = 0;
    double bonusScoreShare = 0.0;
    double movesPerSecond = 0.0;
    // Runs that stopped before the level ended.
    int stuck = 0;

    // `seconds`: the wall time the runs took, for the move rate.
    static PlaySummary of(const std::vector<RunResult>& results, double seconds);
};

// "N of M runs stopped before the level ended (why); ... see why", for a warning line.
std::string stuckRunsWarning(int stuck, int runs);

void writePlayText(std::ostream& out, const PlaySummary& summary);
void writePlayJson(std::ostream& out, const PlaySummary& summary);
