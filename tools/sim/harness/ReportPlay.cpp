/*
 * Flattens all runs of all levels into one range of indices, hands that range to the worker pool
 * and times the whole. Level and seed are worked out from the index alone, so a run does not
 * depend on which worker takes it.
 */
#include "harness/ReportPlay.h"

#include <chrono>
#include <memory>

#include "harness/LevelSource.h"
#include "harness/ProgressLine.h"
#include "harness/RunPool.h"
#include "harness/SimArguments.h"
#include "level/Level.h"

bool playReportRuns(const SimArguments& arguments, const LevelSource& source, ReportRuns* out,
                    std::ostream& err) {
    out->levels = source.count();
    out->runsPerLevel = arguments.runs;
    const int total = out->levels * out->runsPerLevel;
    auto run = [&](int index) {
        // With 200 runs per level, index 450 is level 450 / 200 + 1 = 3 and run 450 % 200 = 50.
        // The seeds repeat from level to level.
        const int number = index / out->runsPerLevel + 1;
        const unsigned seed = arguments.seed + static_cast<unsigned>(index % out->runsPerLevel);
        std::unique_ptr<Level> level = source.make(number);
        return playRun(*level, seed, arguments.bot);
    };
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    {
        // The block destroys the progress line, and so ends it with its newline, before the
        // function goes on.
        ProgressLine progress(err, total);
        ok = runInWorkers(
            total, arguments.jobs, run, [&](int done) { progress.show(done); }, &out->results, err);
    }
    out->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok;
}
