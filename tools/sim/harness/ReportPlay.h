#pragma once

#include <ostream>
#include <vector>

#include "harness/BotRun.h"

class LevelSource;
struct SimArguments;

// Every run of every level of a report.
struct ReportRuns {
    int levels = 0;
    int runsPerLevel = 0;
    // Run r of level n (from 1) at (n - 1) * runsPerLevel + r.
    std::vector<RunResult> results;
    // Wall time of all the runs.
    double seconds = 0.0;
};

// Plays every level of `source` arguments.runs times with arguments.bot, run r from seed
// arguments.seed + r, all levels in one pool of arguments.jobs workers; a progress line goes to
// `err`. False, with the reason on `err`, when the runs failed.
bool playReportRuns(const SimArguments& arguments, const LevelSource& source, ReportRuns* out,
                    std::ostream& err);
