// quenzel-sim as a level designer runs it: its arguments, its level file and what it prints.
#include "harness/SimCommand.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "harness/BoardSnapshot.h"
#include "harness/ReplayPrinter.h"
#include "harness/ResidentMemory.h"
#include "support/SimCommandRun.h"
#include "support/TempStore.h"
#include "support/TestLevel.h"
#include "support/TextParts.h"

namespace {

// QZ_RESOURCE_DIR has to be a string literal, as it is joined to the path by the compiler.
const std::string kShipped = QZ_RESOURCE_DIR "/levels/levels.json";

// Each test passes arguments to runSim() and looks at the exit code, the output and the error text
// it gets back. Level files made for a test go into `dir`, which comes from TempStoreTest.
class SimCommandTest : public TempStoreTest {
  protected:
    CommandResult run(const std::vector<std::string>& args) { return runSim(args); }

    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the command opens the path. A second file of the same name in one test replaces
        // the first.
        std::ofstream(path) << text;
        return path;
    }

    // A 3 x 5 level with a hole, paper, a lock, double ice and one sure move: (1, 3) left.
    std::string coveredLevelFile() {
        TestLevel given;
        given.height = 3;
        given.width = 5;
        given.cells = {{0, 1, 0, 0, 0}};
        // The top row carries the covers: 302 is colour 2 with one paper, 1003 is colour 3 with a
        // lock and 204 is colour 4 with ice of 2. The 0 stands at the hole. In row 1 the sure move
        // turns 1, 1, 2, 1 into 1, 1, 1, 2.
        given.candies = {{302, 0, 1003, 204, 5}, {1, 1, 2, 1, 4}, {4, 5, 4, 5, 3}};
        // The goal is out of reach on 14 cells, so the level is still being played when the short
        // replays stop.
        given.targets = {{1, 99}};
        given.moves = 7;
        return writeFile("covered.json", levelFile({given.json()}));
    }
};

TEST_F(SimCommandTest, BadArgumentsGiveOneMessageAndExitCodeTwo) {
    const std::string file = kShipped;
    // The rows cover no command, an unknown one, a missing seed, a seed that is no number, level 0
    // (levels count from 1), an unknown direction, an option replay does not take, zero runs, an
    // unknown bot, a booster number past 4 and an option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"fly"},
        {"replay", "--levels", file, "--level", "1"},
        {"replay", "--levels", file, "--level", "1", "--seed", "x"},
        {"replay", "--levels", file, "--level", "0", "--seed", "1"},
        {"replay", "--levels", file, "--level", "1", "--seed", "1", "--moves", "1,1,sideways"},
        {"replay", "--levels", file, "--level", "1", "--seed", "1", "--json"},
        {"play", "--levels", file, "--level", "1", "--seed", "1", "--runs", "0", "--bot", "greedy"},
        {"play", "--levels", file, "--level", "1", "--seed", "1", "--runs", "2", "--bot", "smart"},
        {"replay", "--levels", file, "--level", "1", "--seed", "1", "--moves", "B:5@1,1"},
        {"play", "--levels", file, "--level", "1", "--seed", "1", "--runs", "2", "--bot", "greedy",
         "--jobs"},
    };
    for (const std::vector<std::string>& args : cases) {
        const CommandResult result = run(args);
        // back() must not be called on the empty argument list, which is the first case.
        const std::string shown = args.empty() ? "(none)" : args.back();
        EXPECT_EQ(result.code, 2) << shown;
        // Nothing may reach the normal output, so a caller that reads results from it never takes
        // an error for one.
        EXPECT_EQ(result.out, "") << shown;
        ASSERT_EQ(linesOf(result.err).size(), 1u) << shown << ": " << result.err;
        // rfind() with position 0 can only match at the start, so this tests for a prefix.
        EXPECT_EQ(result.err.rfind("quenzel-sim: ", 0), 0u) << result.err;
    }
}

TEST_F(SimCommandTest, BadLevelFilesGiveExitCodeTwo) {
    TestLevel one;
    // From the outside in: no file, JSON cut short, no text, a root that is not an object, and a
    // level with nothing but its height.
    const std::vector<std::string> files = {
        dir + "/missing.json",
        writeFile("broken.json", "{\"levels\": ["),
        writeFile("empty.json", ""),
        writeFile("array.json", "[1, 2]"),
        writeFile("invalid.json", "{\"levels\": [{\"Height\": 3}]}"),
    };
    for (const std::string& file : files) {
        const CommandResult result =
            run({"replay", "--levels", file, "--level", "1", "--seed", "1"});
        EXPECT_EQ(result.code, 2) << file;
        EXPECT_EQ(result.out, "") << file;
        // Up to one line is accepted, so a case that ends without a message passes too; the exit
        // code is what counts here.
        EXPECT_LE(linesOf(result.err).size(), 1u) << result.err;
    }
    // This file is good and holds one level, so only the level number 2 is at fault and the
    // message has to name the range.
    const CommandResult beyond =
        run({"play", "--levels", writeFile("one.json", levelFile({one.json()})), "--level", "2",
             "--seed", "1", "--runs", "1", "--bot", "greedy"});
    EXPECT_EQ(beyond.code, 2);
    EXPECT_NE(beyond.err.find("holds levels 1 to 1"), std::string::npos) << beyond.err;
}

TEST_F(SimCommandTest, HelpShowsBothCommands) {
    const CommandResult result = run({"--help"});
    // Asking for help is no error: it ends with 0 and the text goes to the normal output, unlike a
    // bad argument.
    EXPECT_EQ(result.code, 0);
    EXPECT_NE(result.out.find("quenzel-sim replay --levels FILE"), std::string::npos);
    EXPECT_NE(result.out.find("quenzel-sim play --levels FILE"), std::string::npos);
}

TEST_F(SimCommandTest, ReplayDescribesTheBoardEachTimeItWaitsThenTheEnd) {
    // The first move points off the top of the grid and is refused, the second is the sure one.
    // With the start and the end that makes four lines.
    const CommandResult result = run({"replay", "--levels", coveredLevelFile(), "--level", "1",
                                      "--seed", "5", "--moves", "0,0,up 1,3,left"});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<std::string> lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 4u) << result.out;

    rapidjson::Document first;
    first.Parse(lines[0].c_str());
    ASSERT_FALSE(first.HasParseError()) << lines[0];
    EXPECT_STREQ(first["event"].GetString(), "settled");
    EXPECT_EQ(first["turn"].GetInt(), 1);
    // The level has 7 moves and the first settling takes one when it begins turn 1.
    EXPECT_EQ(first["movesLeft"].GetInt(), 6);
    EXPECT_EQ(first["score"].GetInt(), 0);
    ASSERT_EQ(first["targets"].Size(), 1u);
    EXPECT_EQ(first["targets"][0][0].GetInt(), 1);
    EXPECT_EQ(first["targets"][0][1].GetInt(), 99);
    const rapidjson::Value& board = first["board"];
    ASSERT_EQ(board.Size(), 3u);
    ASSERT_EQ(board[0].Size(), 5u);
    // The board lists bare colours and -1 for the hole; the covers come apart from it, so 302 in
    // the level file shows here as 2.
    const int topRow[] = {2, -1, 3, 4, 5};
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(board[0][col].GetInt(), topRow[col]) << col;
    }
    const rapidjson::Value& covers = first["covers"][0];
    EXPECT_EQ(covers[0]["paper"].GetInt(), 1);
    EXPECT_FALSE(covers[0]["lock"].GetBool());
    EXPECT_TRUE(covers[2]["lock"].GetBool());
    EXPECT_EQ(covers[3]["ice"].GetInt(), 2);
    EXPECT_EQ(covers[1]["paper"].GetInt() + covers[1]["ice"].GetInt(), 0) << "a hole";

    EXPECT_EQ(lines[1], "{\"event\":\"refused\",\"move\":\"0,0,up\"}");
    rapidjson::Document second;
    second.Parse(lines[2].c_str());
    EXPECT_EQ(second["turn"].GetInt(), 2);
    // The three ones score 150. What drops in depends on the seed and may add more, so this is a
    // lower bound.
    EXPECT_GE(second["score"].GetInt(), 150);
    rapidjson::Document end;
    end.Parse(lines[3].c_str());
    EXPECT_STREQ(end["event"].GetString(), "end");
    // The replay ran out of written moves while the level had moves left and its goal open, so
    // there is neither a win nor a loss.
    EXPECT_STREQ(end["result"].GetString(), "playing");
    // Ending the replay adds no points to the last settled score.
    EXPECT_EQ(end["score"].GetInt(), second["score"].GetInt());
}

TEST_F(SimCommandTest, SameSeedReplaysTheSameLinesOnAShippedLevel) {
    auto replay = [this](const char* seed) {
        return run({"replay", "--levels", kShipped, "--level", "2", "--seed", seed, "--moves",
                    "0,0,right 3,3,down 4,4,left 5,2,up 6,6,right"});
    };
    const CommandResult once = replay("11");
    ASSERT_EQ(once.code, 0) << once.err;
    EXPECT_EQ(replay("11").out, once.out);
    // Another seed must change the output, or the equality above would also hold for a command
    // that ignores its seed.
    EXPECT_NE(replay("12").out, once.out);
    // 1 + 5 + 1 lines. The count does not depend on which swaps the board takes, as a refused move
    // has its line as well.
    EXPECT_EQ(linesOf(once.out).size(), 7u) << "the start, one line per move and the end";
}

TEST_F(SimCommandTest, ReplayUsesBoostersWithoutAMoveAndWithoutStock) {
    // The hole at (0, 1) holds no candy to touch; the booster is not kept for the swap after.
    const CommandResult result =
        run({"replay", "--levels", coveredLevelFile(), "--level", "1", "--seed", "5", "--moves",
             "B:3@0,1 1,3,left B:0@2,0 B:4@2,4"});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<std::string> lines = linesOf(result.out);
    // The start, one line for each of the four entries, and the end.
    ASSERT_EQ(lines.size(), 6u) << result.out;
    EXPECT_EQ(lines[1], "{\"event\":\"refused\",\"move\":\"B:3@0,1\"}");
    rapidjson::Document previous;
    std::vector<int> scores;
    // These are the swap, the row booster and the colour booster, in that order.
    for (size_t i : {2u, 3u, 4u}) {
        rapidjson::Document line;
        line.Parse(lines[i].c_str());
        ASSERT_TRUE(line.IsObject()) << lines[i];
        EXPECT_STREQ(line["event"].GetString(), "settled") << lines[i];
        EXPECT_EQ(line["turn"].GetInt(), 2) << "a booster begins no turn: " << lines[i];
        // 7 moves less one for the first settling and one for the swap; the two boosters after it
        // leave the 5 as it is.
        EXPECT_EQ(line["movesLeft"].GetInt(), 5) << lines[i];
        // At the swap's line `previous` is still an empty document without a board to compare.
        if (i > 2) {
            EXPECT_TRUE(line["board"] != previous["board"]) << "the booster cleared: " << lines[i];
        }
        scores.push_back(line["score"].GetInt());
        // Swapping hands over the values together with the memory they live in, so they outlast
        // `line`, which ends with this pass.
        previous.Swap(line);
    }
    // Only the row booster is held to a higher score; for the colour booster a changed board is
    // enough.
    EXPECT_GT(scores[1], scores[0]) << "the row scores";
}

TEST_F(SimCommandTest, PlayCountsBonusTimeAndItsPointsOnlyAfterAWinWithMovesLeft) {
    // Colour 1 makes a five when (3, 2) moves up: the first move meets the goal of three.
    TestLevel level;
    level.height = 5;
    level.width = 5;
    level.candies = {
        {2, 4, 3, 2, 4}, {3, 2, 4, 3, 2}, {1, 1, 2, 1, 1}, {2, 4, 1, 2, 4}, {3, 2, 4, 3, 2}};
    level.targets = {{1, 3}};
    // A copy with the same candies, so only the goal and the number of moves tell the two levels
    // apart.
    TestLevel beyond = level;
    beyond.targets = {{1, 99}};
    // The first settling takes one of the three moves. The two swaps left cannot collect 99
    // candies, so each run of this level ends without a win.
    beyond.moves = 3;
    const std::string file = writeFile("bonus.json", levelFile({level.json(), beyond.json()}));
    struct Case {
        const char* level;
        int wins;
        int bonusRuns;
    };
    // All three runs of level 1 win on their first move and so have moves left for bonus time;
    // level 2 has no win and therefore no bonus run.
    for (const Case& c : {Case{"1", 3, 3}, Case{"2", 0, 0}}) {
        const CommandResult result = run({"play", "--levels", file, "--level", c.level, "--seed",
                                          "1", "--runs", "3", "--bot", "greedy", "--json"});
        ASSERT_EQ(result.code, 0) << result.err;
        rapidjson::Document summary;
        summary.Parse(result.out.c_str());
        ASSERT_TRUE(summary.IsObject()) << result.out;
        EXPECT_EQ(summary["wins"].GetInt(), c.wins) << c.level;
        EXPECT_EQ(summary["bonus_runs"].GetInt(), c.bonusRuns) << c.level;
        const double share = summary["bonus_score_share"].GetDouble();
        if (c.bonusRuns > 0) {
            EXPECT_GT(share, 0.0) << "the points of the bonus time are in the score";
            // The winning five scored too, so the bonus cannot make up the whole score.
            EXPECT_LT(share, 1.0);
        } else {
            EXPECT_EQ(share, 0.0) << c.level;
        }
    }
}

TEST_F(SimCommandTest, PlayGivesTheSameResultsForTheSameSeedWithEveryBotOverAnyProcesses) {
    // Checks with EXPECT inside, since ASSERT needs a function that returns void and this one
    // returns the summary.
    auto play = [this](const char* bot, const char* jobs) {
        const CommandResult result =
            run({"play", "--levels", kShipped, "--level", "1", "--seed", "3", "--runs", "4",
                 "--bot", bot, "--jobs", jobs, "--json"});
        EXPECT_EQ(result.code, 0) << result.err;
        rapidjson::Document summary;
        summary.Parse(result.out.c_str());
        EXPECT_TRUE(summary.IsObject()) << result.out;
        if (summary.IsObject()) {
            EXPECT_EQ(summary["runs"].GetInt(), 4);
            EXPECT_GT(summary["moves_per_second"].GetDouble(), 0.0);
            // The speed differs from run to run and would spoil the comparison. Everything else in
            // the summary stays and has to match exactly.
            summary.RemoveMember("moves_per_second");
        }
        return summary;
    };
    for (const char* bot : {"greedy", "random", "lookahead"}) {
        const rapidjson::Document alone = play(bot, "1");
        EXPECT_TRUE(play(bot, "1") == alone) << bot;
        // Four runs over four jobs must give what one job gives, so a run's result may not depend
        // on the process that plays it or on the order in which runs finish.
        EXPECT_TRUE(play(bot, "4") == alone) << bot;
        // The lambda hands back whatever it parsed, so this is needed before members are looked
        // up.
        ASSERT_TRUE(alone.IsObject());
        int stars = 0;
        // The entries count runs by their stars, so they add up to the number of runs and not to
        // the stars won.
        for (const rapidjson::Value& count : alone["stars"].GetArray()) {
            stars += count.GetInt();
        }
        EXPECT_EQ(stars, 4) << "every run has a star count";
        EXPECT_GT(alone["moves_used_mean"].GetDouble(), 0.0);
    }
}

TEST_F(SimCommandTest, PlayTextNamesEachFigure) {
    const CommandResult result = run({"play", "--levels", kShipped, "--level", "1", "--seed", "3",
                                      "--runs", "2", "--bot", "greedy"});
    ASSERT_EQ(result.code, 0) << result.err;
    for (const char* figure :
         {"win rate", "score", "median", "stars", "moves used", "bonus time", "moves/second"}) {
        EXPECT_NE(result.out.find(figure), std::string::npos) << figure;
    }
    // Progress goes to the error stream and stays out of the figures.
    EXPECT_NE(result.err.find("played 2 of 2 runs"), std::string::npos) << result.err;
}

TEST_F(SimCommandTest, RecordedBotMovesReplayTheSameGameWithAHashPerState) {
    for (const char* level : {"1", "42"}) {
        const CommandResult recorded =
            run({"record", "--levels", kShipped, "--level", level, "--seed", "4"});
        ASSERT_EQ(recorded.code, 0) << recorded.err;
        // The same seed with one greedy run, to check that record writes down the very game that
        // play counts.
        const CommandResult played = run({"play", "--levels", kShipped, "--level", level, "--seed",
                                          "4", "--runs", "1", "--bot", "greedy", "--json"});
        rapidjson::Document summary;
        summary.Parse(played.out.c_str());
        ASSERT_TRUE(summary.IsObject()) << played.out;

        // Only the first line holds the moves; it is passed on unchanged as one argument.
        const std::string moves = recorded.out.substr(0, recorded.out.find('\n'));
        const CommandResult replayed = run(
            {"replay", "--levels", kShipped, "--level", level, "--seed", "4", "--moves", moves});
        ASSERT_EQ(replayed.code, 0) << replayed.err;
        std::vector<std::string> hashes;
        // Declared outside the loop because the last line is needed after it.
        rapidjson::Document line;
        for (const std::string& text : linesOf(replayed.out)) {
            line.Parse(text.c_str());
            ASSERT_TRUE(line.IsObject() && line.HasMember("hash")) << level << ": " << text;
            // Kept as a std::string, since the next Parse() replaces the values in `line`.
            hashes.push_back(line["hash"].GetString());
            EXPECT_EQ(hashes.back().size(), 16u) << text;
        }
        EXPECT_STREQ(line["event"].GetString(), "end") << level;
        // With a single run the mean is the score of that run.
        EXPECT_EQ(line["score"].GetInt(), summary["score_mean"].GetDouble()) << level;
        // The last entry is left out: the end line follows no move, so its hash need not differ
        // from the one before. Writing i + 1 on the left also keeps an empty list from wrapping
        // around.
        for (size_t i = 1; i + 1 < hashes.size(); ++i) {
            EXPECT_NE(hashes[i], hashes[i - 1]) << level << ": every move changes the board";
        }
    }
}

TEST_F(SimCommandTest, TheStateHashFollowsEveryPartOfTheState) {
    BoardSnapshot plain;
    plain.rows = 2;
    plain.cols = 2;
    plain.movesLeft = 5;
    plain.targetCount = 1;
    plain.targets[0].id = kCandyColorFirst;
    plain.targets[0].count = 3;
    plain.candies[1][1] = 2;
    // Each row changes one thing in a fresh copy of `plain`, so a hash that skips that part fails
    // under its name. The lambdas capture nothing, which lets them convert to plain function
    // pointers. A new part of the state needs a row of its own.
    const std::vector<std::pair<const char*, void (*)(BoardSnapshot&)>> changes = {
        {"candy", [](BoardSnapshot& s) { s.candies[0][1] = 3; }},
        {"paper", [](BoardSnapshot& s) { s.covers[1][0].paper = 1; }},
        {"ice", [](BoardSnapshot& s) { s.covers[1][0].ice = 2; }},
        {"lock", [](BoardSnapshot& s) { s.covers[0][0].lock = true; }},
        {"score", [](BoardSnapshot& s) { s.score = 60; }},
        {"moves left", [](BoardSnapshot& s) { s.movesLeft = 4; }},
        {"goal count", [](BoardSnapshot& s) { s.targets[0].count = 2; }},
        {"goal", [](BoardSnapshot& s) { s.targets[0].id = kCandyChocolate; }},
    };
    for (const auto& change : changes) {
        BoardSnapshot changed = plain;
        change.second(changed);
        EXPECT_NE(changed.stateHash(), plain.stateHash()) << change.first;
    }
    // The other direction: equal states must have equal hashes, even as separate objects.
    EXPECT_EQ(BoardSnapshot(plain).stateHash(), plain.stateHash());
}

TEST_F(SimCommandTest, SoakPlaysEveryLevelInTurnAndLooksAtTheMemory) {
    TestLevel level;
    level.height = 5;
    level.width = 5;
    // One of the two moves goes to the first settling, so a game has a single swap and is over
    // quickly; with a goal of 99 none is won.
    level.moves = 2;
    level.targets = {{1, 99}};
    const std::string file =
        writeFile("three.json", levelFile({level.json(), level.json(), level.json()}));
    const CommandResult result =
        run({"soak", "--levels", file, "--games", "7", "--sample-every", "2"});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<std::string> lines = linesOf(result.out);
    // Seven games sampled every 2 give lines at 2, 4, 6 and 7, followed by the summary.
    ASSERT_EQ(lines.size(), 5u) << result.out;
    EXPECT_EQ(lines[0].rfind("quenzel-sim soak: 2 of 7 games, resident ", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find("4 of 7 games, resident "), std::string::npos) << lines[1];
    // After 2 games only two of the three levels have been played, so the sample at 4 is the first
    // that can serve as the baseline.
    EXPECT_NE(lines[1].find("(the baseline: every level played)"), std::string::npos) << lines[1];
    // 7 is no multiple of 2; the last game gets a line all the same.
    EXPECT_NE(lines[3].find("7 of 7 games"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("7 games (0 won)"), std::string::npos) << lines[4];
    // No allowance was passed, so this is the default.
    EXPECT_NE(lines[4].find("2 MiB allowed"), std::string::npos) << lines[4];
    EXPECT_GT(residentBytes(), 0);
}

TEST_F(SimCommandTest, RecordAndSoakRefuseWhatTheyCannotDo) {
    // record takes no choice of bot and needs a seed; soak needs a number of games, a sampling
    // step above 0 and an allowance that is not negative, and it takes no single level because it
    // goes through all of them.
    const std::vector<std::vector<std::string>> cases = {
        {"record", "--levels", kShipped, "--level", "1", "--seed", "1", "--bot", "random"},
        {"record", "--levels", kShipped, "--level", "1"},
        {"soak", "--levels", kShipped},
        {"soak", "--levels", kShipped, "--games", "10", "--sample-every", "0"},
        {"soak", "--levels", kShipped, "--games", "10", "--rss-allowance", "-1"},
        {"soak", "--levels", kShipped, "--games", "10", "--level", "3"},
    };
    for (const std::vector<std::string>& args : cases) {
        const CommandResult result = run(args);
        // Every row here has arguments, so back() needs no guard as in the test of bad arguments.
        EXPECT_EQ(result.code, 2) << args.back();
        EXPECT_EQ(result.out, "") << args.back();
        EXPECT_EQ(linesOf(result.err).size(), 1u) << result.err;
    }
}

}  // namespace
