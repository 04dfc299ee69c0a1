/*
 * Carries one command of the tool from raw arguments to exit code. The arguments are parsed first,
 * so that bad ones and help need no set-up; then the environment is prepared, before any level is
 * made, and the command is dispatched. Lint gets only the file name, report and soak the whole
 * level source, and the remaining commands a level number already checked against the file. Replay
 * and record play the level made here, while play makes a new one for each run.
 */
#include "harness/SimCommand.h"

#include <chrono>

#include "harness/BotRun.h"
#include "harness/LevelLint.h"
#include "harness/LevelReport.h"
#include "harness/LevelSource.h"
#include "harness/PlaySummary.h"
#include "harness/ProgressLine.h"
#include "harness/Replay.h"
#include "harness/RunPool.h"
#include "harness/SimArguments.h"
#include "harness/SimEnvironment.h"
#include "harness/SoakRun.h"
#include "level/Level.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

using Clock = std::chrono::steady_clock;

int play(const SimArguments& arguments, const LevelSource& source, std::ostream& out,
         std::ostream& err) {
    // Called once per run, in a worker process when there are several jobs; a fresh level each
    // time keeps one run's board out of the next.
    auto run = [&](int index) {
        std::unique_ptr<Level> level = source.make(arguments.level);
        // With seed 100, run 3 plays from 103. Unsigned addition wraps to 0 past the largest seed,
        // where signed addition would be undefined.
        return playRun(*level, arguments.seed + static_cast<unsigned>(index), arguments.bot);
    };
    std::vector<RunResult> results;
    const Clock::time_point start = Clock::now();
    bool ok = false;
    {
        // The block destroys the progress line before the warning and the summary are written.
        ProgressLine progress(err, arguments.runs);
        ok = runInWorkers(
            arguments.runs, arguments.jobs, run, [&](int done) { progress.show(done); }, &results,
            err);
    }
    if (!ok) {
        return kExitFailed;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const PlaySummary summary = PlaySummary::of(results, seconds);
    // Stuck runs bring only a warning here and the exit code stays 0, whereas record fails on one.
    if (summary.stuck > 0) {
        err << "quenzel-sim: " << stuckRunsWarning(summary.stuck, summary.runs) << '\n';
    }
    if (arguments.json) {
        writePlayJson(out, summary);
    } else {
        writePlayText(out, summary);
    }
    return 0;
}

// The moves of one bot game on one line, as replay's --moves takes them.
int record(const SimArguments& arguments, Level& level, std::ostream& out, std::ostream& err) {
    std::vector<SimMove> moves;
    const RunResult result = playRun(level, arguments.seed, arguments.bot, &moves);
    if (result.stuck) {
        err << "quenzel-sim record: level " << arguments.level << ", seed " << arguments.seed
            << ": the game stopped before the level ended; the moves up to there follow\n";
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        out << (i == 0 ? "" : " ") << moves[i].text();
    }
    out << '\n';
    // The moves are printed either way; the exit code tells a script that the game did not reach
    // its end.
    return result.stuck ? kExitFailed : 0;
}

}  // namespace

int runSimCommand(const std::vector<std::string>& args, const std::vector<std::string>& searchPaths,
                  std::ostream& out, std::ostream& err) {
    SimArguments arguments;
    std::string problem;
    if (!SimArguments::parse(args, &arguments, &problem)) {
        err << "quenzel-sim: " << problem << '\n';
        return kExitUsage;
    }
    if (arguments.command == SimArguments::Command::Help) {
        out << SimArguments::usage();
        return 0;
    }
    prepareSimEnvironment(searchPaths);
    if (arguments.command == SimArguments::Command::Lint) {
        return runLint(arguments.levels, out, err);
    }
    LevelSource source;
    if (!source.open(arguments.levels, err)) {
        return kExitUsage;
    }
    if (arguments.command == SimArguments::Command::Report) {
        return runReport(arguments, source, out, err);
    }
    if (arguments.command == SimArguments::Command::Soak) {
        return runSoak(arguments, source, out, err);
    }
    // Parsing has already made the number at least 1, so only the upper end is left to check.
    if (arguments.level > source.count()) {
        err << "quenzel-sim: --level " << arguments.level << ": " << arguments.levels
            << " holds levels 1 to " << source.count() << "; choose one of them\n";
        return kExitUsage;
    }
    // Made for play as well, though it uses its own copies: an unplayable level is thus reported
    // once, with its reason, before any worker starts.
    std::unique_ptr<Level> level = source.make(arguments.level, &problem);
    if (level == nullptr) {
        err << "quenzel-sim: " << arguments.levels << ": level " << arguments.level
            << " is not playable: " << problem << "; fix the level in the file\n";
        return kExitUsage;
    }
    if (arguments.command == SimArguments::Command::Replay) {
        return runReplay(*level, arguments.seed, arguments.moves, out, err) ? 0 : kExitFailed;
    }
    if (arguments.command == SimArguments::Command::Record) {
        return record(arguments, *level, out, err);
    }
    return play(arguments, source, out, err);
}
