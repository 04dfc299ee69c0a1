/*
 * Plays many bot games in one process and fails when its resident memory rises above a baseline by
 * more than the allowance. The games go through the levels in turn, and at a set interval and
 * after the last game look() samples the memory into a MemoryWatch. The first sample taken once
 * every level has been played becomes the baseline; later ones can only raise the highest value,
 * on which the verdict rests.
 */
#include "harness/SoakRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "harness/BotRun.h"
#include "harness/LevelSource.h"
#include "harness/PlaySummary.h"
#include "harness/ResidentMemory.h"
#include "harness/SimArguments.h"
#include "level/Level.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr long long kMib = 1024 * 1024;

// The resident memory once every level has been played (before, the game still loads what a
// level's features need for the first time) and the highest look after that.
struct MemoryWatch {
    // -1 until the baseline is taken; look() gives up on a negative reading, so a stored one
    // cannot be mistaken for it.
    long long baseline = -1;
    long long highest = -1;
    int highestGame = 0;
    int looksAfterBaseline = 0;
};

// With sign a plus is printed too, for growth: 1572864 bytes read "1.5 MiB", or "+1.5 MiB" with
// it.
std::string mib(long long bytes, bool sign = false) {
    char text[32];
    std::snprintf(text, sizeof text, sign ? "%+.1f MiB" : "%.1f MiB",
                  static_cast<double>(bytes) / static_cast<double>(kMib));
    return text;
}

// One look at the memory after `played` games, written as a line.
bool look(int played, int total, int levels, MemoryWatch& watch, std::ostream& out,
          std::ostream& err) {
    const long long resident = residentBytes();
    if (resident < 0) {
        err << "quenzel-sim soak: cannot read the resident memory from /proc/self/statm; soak "
               "runs on Linux with /proc mounted\n";
        return false;
    }
    out << "quenzel-sim soak: " << played << " of " << total << " games, resident "
        << mib(resident);
    if (watch.baseline >= 0) {
        out << " (" << mib(resident - watch.baseline, true) << ")";
        ++watch.looksAfterBaseline;
        // Strictly greater, so highestGame names the first game at which the peak was seen.
        if (resident > watch.highest) {
            watch.highest = resident;
            watch.highestGame = played;
        }
    } else if (played >= levels) {
        watch.baseline = resident;
        watch.highest = resident;
        watch.highestGame = played;
        out << " (the baseline: every level played)";
    }
    // Flushed so that each look shows at once, even when the output goes to a pipe or file.
    out << '\n' << std::flush;
    return true;
}

}  // namespace

int runSoak(const SimArguments& arguments, const LevelSource& source, std::ostream& out,
            std::ostream& err) {
    const int levels = source.count();
    const auto start = std::chrono::steady_clock::now();
    MemoryWatch watch;
    int wins = 0;
    int stuck = 0;
    for (int game = 0; game < arguments.games; ++game) {
        // With 3 levels, games 0 to 6 play levels 1, 2, 3, 1, 2, 3, 1, and the seed below goes up
        // by one per full round, so a level does not repeat its seed until the seeds wrap.
        const int number = game % levels + 1;
        std::string problem;
        // Destroyed at the end of each turn, after any look, so every sample includes one live
        // level.
        const std::unique_ptr<Level> level = source.make(number, &problem);
        if (level == nullptr) {
            err << "quenzel-sim soak: " << arguments.levels << ": level " << number
                << " is not playable: " << problem << "; fix the level in the file\n";
            return kExitUsage;
        }
        const unsigned seed = arguments.seed + static_cast<unsigned>(game / levels);
        const RunResult result = playRun(*level, seed, arguments.bot);
        wins += result.outcome == PlaySession::Outcome::Win ? 1 : 0;
        stuck += result.stuck ? 1 : 0;
        const int played = game + 1;
        // The last game is looked at even off the interval: 1200 games sampled every 500 give
        // looks after 500, 1000 and 1200.
        if ((played % arguments.sampleEvery == 0 || played == arguments.games) &&
            !look(played, arguments.games, levels, watch, out, err)) {
            return kExitFailed;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (stuck > 0) {
        err << "quenzel-sim soak: " << stuckRunsWarning(stuck, arguments.games) << '\n';
    }
    out << "quenzel-sim soak: " << arguments.games << " games (" << wins << " won) in "
        << static_cast<int>(seconds + 0.5) << " s; ";
    // The baseline look does not count itself, so a single look leaves nothing to compare and the
    // soak ends without a verdict.
    if (watch.looksAfterBaseline == 0) {
        out << "too few games to judge the memory: give at least " << levels
            << " (one per level) and a look after them\n";
        return 0;
    }
    // kMib is a long long, so the product is made in 64 bits; in an int, 2048 MiB would already
    // overflow.
    const long long allowance = arguments.rssAllowanceMib * kMib;
    // Never negative, because highest starts at the baseline and only rises.
    const long long growth = watch.highest - watch.baseline;
    out << "resident memory " << mib(watch.baseline) << " once every level had been played, "
        << mib(watch.highest) << " at most after (" << mib(growth, true) << ", "
        << arguments.rssAllowanceMib << " MiB allowed)\n";
    if (growth > allowance) {
        err << "quenzel-sim soak: the resident memory grew by " << mib(growth) << " to "
            << mib(watch.highest) << " by game " << watch.highestGame << ", more than the "
            << arguments.rssAllowanceMib
            << " MiB allowed: the game keeps memory from game to game; find what with "
               "valgrind --tool=massif on the same command\n";
        return kExitFailed;
    }
    return 0;
}
