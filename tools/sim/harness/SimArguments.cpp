/*
 * Turns the command line into a SimArguments value, or into a message saying what is wrong. One
 * table lists, per command, the options it must and may have; parse finds the command there, walks
 * the remaining arguments as names and values, checks each name against the table and hands the
 * value to setOption, which converts and range-checks it. Needed options that were not given are
 * looked for only after the walk. Defaults come from SimArguments itself, and report replaces some
 * of them before the walk, so that options on the command line still win.
 */
#include "harness/SimArguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

namespace {

// Bounds runs, games and the sampling interval alike; it fits an int, so the casts in setOption
// lose nothing.
constexpr int kMaxRuns = 10000000;
constexpr int kMaxJobs = 1024;
// Counted in MiB, so 1 << 20 stands for 1 TiB; turned into bytes it needs a 64-bit type.
constexpr int kMaxAllowanceMib = 1 << 20;

// What report plays when not told.
constexpr int kReportRuns = 200;

// A command's options with a value: those it needs, then those it may be given.
struct CommandOptions {
    const char* name;
    SimArguments::Command command;
    // parse reports the first missing name in this order, so the order decides what the user is
    // asked for first.
    std::vector<std::string> needed;
    std::vector<std::string> optional;
};

// A new option with a value needs its name here and a branch in setOption; with the name alone,
// its value would be read as a bot, which is setOption's last branch. Options without a value do
// not belong here, as parse takes the argument after each listed name.
const CommandOptions kCommands[] = {
    {"replay", SimArguments::Command::Replay, {"--levels", "--level", "--seed"}, {"--moves"}},
    {"play",
     SimArguments::Command::Play,
     {"--levels", "--level", "--seed", "--runs", "--bot"},
     {"--jobs"}},
    {"record", SimArguments::Command::Record, {"--levels", "--level", "--seed"}, {"--bot"}},
    {"soak",
     SimArguments::Command::Soak,
     {"--levels", "--games"},
     {"--seed", "--bot", "--sample-every", "--rss-allowance"}},
    {"lint", SimArguments::Command::Lint, {}, {}},
    {"report",
     SimArguments::Command::Report,
     {"--levels"},
     {"--runs", "--bot", "--out", "--jobs", "--seed"}},
};

// "replay, play, ... or report".
std::string commandNames() {
    const size_t count = std::size(kCommands);
    std::string names;
    for (size_t i = 0; i < count; ++i) {
        // The separator goes before each name: nothing before the first, " or " before the last, a
        // comma before the others.
        names += i == 0 ? "" : i + 1 == count ? " or " : ", ";
        names += kCommands[i].name;
    }
    return names;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Accepts plain decimal digits only: strtoll by itself would let " 5" and "+5" through, so the
// digit check stands beside it. Zeros in front are fine, "007" being 7. The range includes both
// ends, and out is written only on success.
bool parseNumber(const std::string& name, const std::string& text, long long low, long long high,
                 long long* out, std::string* problem) {
    // strtoll sets errno on overflow but does not clear it on success, so an error left from
    // earlier would count against a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    const bool whole = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
    if (!whole || errno != 0 || *end != '\0' || value < low || value > high) {
        *problem = name + " \"" + text + "\": give a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high);
        return false;
    }
    *out = value;
    return true;
}

// Any white space separates moves, and a blank text gives an empty list and succeeds. On failure
// out holds the moves before the bad word.
bool parseMoves(const std::string& text, std::vector<SimMove>* out, std::string* problem) {
    std::istringstream words(text);
    std::string word;
    out->clear();
    while (words >> word) {
        SimMove move;
        if (!SimMove::parse(word, &move)) {
            *problem = "--moves: \"" + word +
                       "\" is not a move; write a swap as ROW,COL,DIR (from 0, DIR up, down, "
                       "left or right) and a booster use as B:TYPE@ROW,COL (TYPE 0-4), "
                       "separated by spaces";
            return false;
        }
        out->push_back(move);
    }
    return true;
}

bool parseBot(const std::string& value, BotKind* out, std::string* problem) {
#ifdef __EMSCRIPTEN__
    // Caught before botNamed, so that the user reads why this bot is refused here and not merely a
    // list of names.
    if (value == "lookahead") {
        *problem =
            "--bot lookahead tries each move in a forked copy of the process, which the "
            "web build cannot make; choose greedy or random, or run the desktop build";
        return false;
    }
#endif
    if (botNamed(value, out)) {
        return true;
    }
    *problem = "--bot \"" + value + "\": choose greedy, random or lookahead";
    return false;
}

// Expects a name that the command's table entry has admitted: whatever has no branch of its own is
// taken as --bot. An option given twice simply sets its field again.
bool setOption(const std::string& name, const std::string& value, SimArguments* out,
               std::string* problem) {
    long long number = 0;
    if (name == "--levels") {
        out->levels = value;
    } else if (name == "--level") {
        // This limit only bounds the number; whether the file holds such a level can be told only
        // once it is open, so runSimCommand checks that.
        if (!parseNumber(name, value, 1, 100000, &number, problem)) {
            return false;
        }
        out->level = static_cast<int>(number);
    } else if (name == "--seed") {
        // The limit is 2^32 - 1, the largest 32-bit unsigned value, so the cast below keeps every
        // seed as written.
        if (!parseNumber(name, value, 0, 4294967295LL, &number, problem)) {
            return false;
        }
        out->seed = static_cast<unsigned>(number);
    } else if (name == "--out") {
        out->outDir = value;
    } else if (name == "--moves") {
        return parseMoves(value, &out->moves, problem);
    } else if (name == "--runs" || name == "--games") {
        // Both counts share their limits; the conditional expression below names the field itself,
        // so the assignment goes to runs or to games.
        if (!parseNumber(name, value, 1, kMaxRuns, &number, problem)) {
            return false;
        }
        (name == "--runs" ? out->runs : out->games) = static_cast<int>(number);
    } else if (name == "--sample-every") {
        if (!parseNumber(name, value, 1, kMaxRuns, &number, problem)) {
            return false;
        }
        out->sampleEvery = static_cast<int>(number);
    } else if (name == "--rss-allowance") {
        // Unlike the counts, this may be 0, which makes soak fail on any growth at all.
        if (!parseNumber(name, value, 0, kMaxAllowanceMib, &number, problem)) {
            return false;
        }
        out->rssAllowanceMib = static_cast<int>(number);
    } else if (name == "--jobs") {
        if (!parseNumber(name, value, 1, kMaxJobs, &number, problem)) {
            return false;
        }
        out->jobs = static_cast<int>(number);
    } else {
        return parseBot(value, &out->bot, problem);
    }
    return true;
}

}  // namespace

bool SimArguments::parse(const std::vector<std::string>& args, SimArguments* out,
                         std::string* problem) {
    const std::string see = " (quenzel-sim --help shows the usage)";
    *out = SimArguments();
    // Help is looked for in every position and wins over any error in the other arguments. The
    // result then keeps its default command, which is Help.
    const bool help = std::find_if(args.begin(), args.end(), [](const std::string& arg) {
                          return arg == "--help" || arg == "-h";
                      }) != args.end();
    // The bare word counts only in first place; further on it may be an ordinary value, such as a
    // file called help.
    if (help || (!args.empty() && args[0] == "help")) {
        return true;
    }
    if (args.empty()) {
        *problem = "no command given; use " + commandNames() + see;
        return false;
    }
    const std::string& command = args[0];
    const auto named =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const CommandOptions& entry) { return command == entry.name; });
    if (named == std::end(kCommands)) {
        *problem = "unknown command \"" + command + "\"; use " + commandNames() + see;
        return false;
    }
    out->command = named->command;
    // Lint takes a bare file name instead of options, so it leaves before the walk. rfind from
    // position 0 tests only the start of the text: "--json" is refused as a file, "my--level.json"
    // is not.
    if (out->command == Command::Lint) {
        if (args.size() != 2 || args[1].rfind("--", 0) == 0) {
            *problem = "lint needs one level file, as in \"quenzel-sim lint levels.json\"" + see;
            return false;
        }
        out->levels = args[1];
        return true;
    }
    // Set before the walk, so that --runs and --jobs can still replace them.
    if (out->command == Command::Report) {
        out->runs = kReportRuns;
        // hardware_concurrency returns 0 when the number of cores is unknown; max turns that into
        // one job.
        out->jobs = std::max(1u, std::thread::hardware_concurrency());
    }
    // Names whose value was accepted, kept for the check of needed options after the walk.
    std::vector<std::string> given;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        // This option takes no value and is not in the table, so it must be handled before the
        // lookup; for other commands it falls through and is refused there.
        if (name == "--json" && out->command == Command::Play) {
            out->json = true;
            continue;
        }
        if (!has(named->needed, name) && !has(named->optional, name)) {
            *problem = "\"" + name + "\" is not an option of " + command + see;
            return false;
        }
        // Guards the args[++i] below, which would run past the end when the last argument is an
        // option name.
        if (i + 1 == args.size()) {
            *problem = name + " needs a value" + see;
            return false;
        }
        // The increment steps onto the value and the loop's own onto the next name: in "play
        // --level 3 --seed 7", i is 1 at --level, 2 at its value and 3 at --seed.
        if (!setOption(name, args[++i], out, problem)) {
            *problem += see;
            return false;
        }
        given.push_back(name);
    }
    // Can be decided only now, since the options may come in any order.
    for (const std::string& name : named->needed) {
        if (!has(given, name)) {
            *problem = command + " needs " + name + see;
            return false;
        }
    }
    // Waits for the end of the walk because --bot may stand anywhere. The default bot is greedy,
    // so only an explicit random is refused here.
    if (out->command == Command::Record && out->bot == BotKind::Random) {
        *problem =
            "record: the random bot draws from the game's own generator, so its moves "
            "would not replay alike; choose greedy or lookahead" +
            see;
        return false;
    }
    return true;
}

// One raw string printed as it stands: line breaks and indentation are part of the output, and
// quotes need no escape, but a closing parenthesis directly before a double quote would end it.
// The defaults it names (200 runs, a look every 500 games, 2 MiB, greedy, the report directory)
// are written out by hand and must follow kReportRuns and the initial values in SimArguments when
// those change.
const char* SimArguments::usage() {
    return R"(quenzel-sim: plays Quenzel levels headless, as a player would, for level designers.

  quenzel-sim replay --levels FILE --level N --seed S [--moves "MOVE ..."]
      Plays the moves in order. Prints one JSON object per line each time the board waits
      for the player ({"event":"settled",...}), {"event":"refused","move":"MOVE"} for a move
      the board refuses, and a few seconds after the last move
      {"event":"end","result":"win"|"lose"|"playing","stars":..,"score":..}.
      Each settled line and the end line carry "hash", 16 hexadecimal digits over every
      cell's candy and covers, the score, the moves left and the goals: the same on every
      build of the game for the same moves.
      A MOVE is a swap R,C,DIR or a booster use B:TYPE@R,C. R and C count rows from the top
      and columns from the left, from 0; DIR is up, down, left or right (the direction the
      candy is dragged). TYPE arms a booster as its button would, then the candy at R,C is
      touched: 0 row, 1 column, 2 row and column, 3 the 3 x 3 square, 4 every candy of the
      touched candy's colour. The booster stock is not looked at and the player's is never
      changed; a booster use costs no move.

  quenzel-sim play --levels FILE --level N --seed S --runs K --bot greedy|random|lookahead
                   [--jobs J] [--json]
      Plays K whole games with a bot, game i from seed S + i, over J processes (same results
      as --jobs 1):
        greedy     a special pair (two striped candies or area bombs, or a colour bomb
                   and a candy) when the board offers one, else the swap the board ranks
                   best;
        random     any swap the board accepts;
        lookahead  tries up to 8 special pairs and the 8 other swaps the board ranks
                   best, each followed by one greedy move, and plays the one that leaves
                   the level best: a win (the most moves left, then the higher score), then
                   no loss, then the fewest target pieces still to collect (all targets
                   summed), then the higher score; a tie goes to the board's ranking. Each
                   try plays the real game in a forked copy of the process; as the copy
                   draws the same new candies, the bot knows what will fall, which a player
                   does not. Some ten to fifteen times slower per move than greedy.
      Prints the win rate, score mean and median, runs per star count, moves used, the runs
      in which bonus time ran and the bonus share of the score (the points made after the
      level ended divided by all points, both summed over all runs), and simulated moves per
      second;
      --json prints one JSON object instead (runs, wins, win_rate, score_mean, score_median,
      stars, moves_used_mean, bonus_runs, bonus_score_share, moves_per_second). A run's score
      is taken once the win animation and the bonus time are over. A progress line goes to
      stderr.

  quenzel-sim record --levels FILE --level N --seed S [--bot greedy|lookahead]
      Plays one whole game with the bot (default greedy) and prints the moves it made on one
      line, as replay's --moves takes them, so that replay plays the same game again. The
      random bot is refused: it draws from the game's generator, which a replay does not.

  quenzel-sim soak --levels FILE --games K [--seed S] [--bot B] [--sample-every E]
                   [--rss-allowance MIB]
      Plays K games one after the other in this one process, game i on level i mod L + 1 of
      the L levels of the file from seed S + i / L, with bot B (default greedy), and looks at
      the resident memory every E games (default 500), one line each on stdout. The first
      look after every level has been played once is the baseline; exit code 1 when a later
      look is more than MIB (default 2) above it: memory that grows game after game.
      A progress line goes to stderr.

  quenzel-sim lint FILE
      Checks a level file and prints every problem as "level N: key: what is wrong" (an
      error) or "level N: key: warning: ..." (a value the game reads otherwise than it was
      probably meant), keys as JSON paths from 0 (cells[2][5]); the last line counts errors
      and warnings. Exit code 1 when there is an error, 2 when the file cannot be read or is
      not JSON, 0 otherwise.

  quenzel-sim report --levels FILE [--runs K] [--bot B] [--out DIR] [--jobs J] [--seed S]
      Plays every level K times (default 200) with bot B (default greedy) over J processes
      (default every core) and writes DIR/report.csv, DIR/report.md and the difficulty curve
      DIR/difficulty.svg (default DIR: report): per level the mode, goals, win rate, mean moves
      left on a win, score percentiles and star shares. A progress bar goes to stderr.

  FILE is a level file such as Resources/levels/levels.json; N counts levels from 1.
  The player's progress is never read or written. Exit code 2: bad arguments or level file.
)";
}
