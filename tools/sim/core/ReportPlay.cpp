/*
 * Plays each level the set number of times in worker processes and gathers the results, along with
 * the limit left at the moment of winning. A forked worker's writes to ordinary memory do not
 * reach the parent, so that figure goes through a shared table and is copied out at the end. The
 * run's index ties the table entry to its result.
 */
#include "ReportPlay.h"

#include <chrono>
#include <memory>

#include "LevelSource.h"
#include "ProgressLine.h"
#include "ReportSharedTable.h"
#include "RunPool.h"
#include "SimArguments.h"
#include "level/Level.h"

bool playReportRuns(const SimArguments& arguments, const LevelSource& source, ReportRuns* out,
                    std::ostream& err) {
    out->levels = source.count();
    out->runsPerLevel = arguments.runs;
    const int total = out->levels * out->runsPerLevel;
    // The pool's records carry no limit left over, and bonus time spends it before the run ends.
    ReportSharedTable leftAtWin(static_cast<size_t>(total), -1);
    if (!leftAtWin.valid()) {
        err << "quenzel-sim report: cannot share memory with the worker processes; run with "
               "--jobs 1\n";
        return false;
    }
    // With 100 runs per level, index 250 is level 3 with the base seed plus 50. Each level
    // therefore meets the same seeds.
    auto run = [&](int index) {
        const int number = index / out->runsPerLevel + 1;
        const unsigned seed = arguments.seed + static_cast<unsigned>(index % out->runsPerLevel);
        std::unique_ptr<Level> level = source.make(number);
        Level* playing = level.get();
        playing->onTargetChanged = [playing, &leftAtWin, index](int, int) {
            // Only the first moment with all targets met is noted; later changes come while bonus
            // time is already using up the limit.
            if (leftAtWin[static_cast<size_t>(index)] < 0 && playing->isSuccess()) {
                leftAtWin[static_cast<size_t>(index)] = playing->movesLeft;
            }
        };
        RunResult result = playRun(*level, seed, arguments.bot);
        // A run can meet its targets and still not end as a win, for example by stopping early, so
        // its entry is taken back.
        if (result.outcome != PlaySession::Outcome::Win) {
            leftAtWin[static_cast<size_t>(index)] = -1;
        }
        return result;
    };
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    {
        // The progress line lives only in this block, so it is gone before the time is taken.
        ProgressLine progress(err, total);
        ok = runInWorkers(
            total, arguments.jobs, run, [&](int done) { progress.show(done); }, &out->results, err);
    }
    out->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out->leftAtWin.assign(static_cast<size_t>(total), -1);
    for (int index = 0; index < total; ++index) {
        out->leftAtWin[static_cast<size_t>(index)] = leftAtWin[static_cast<size_t>(index)];
    }
    return ok;
}
