// quenzel-sim report as a level designer runs it: the tables and the picture it leaves behind.
#include "harness/SimCommand.h"

#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimCommandRun.h"
#include "support/TempStore.h"
#include "support/TestLevel.h"
#include "support/TextParts.h"

namespace {

// The header is compared as a whole, and the checks below read fields by position: 4 is runs, 5
// wins, 6 the win rate, 7 to 10 the values taken from won runs, 11 to 14 the star shares. A moved
// column has to be moved there too.
const std::string kColumns =
    "level,mode,limit,goals,runs,wins,win_rate,mean_left_on_win,win_score_p10,win_score_p50,"
    "win_score_p90,stars_0,stars_1,stars_2,stars_3,stuck";

// A file that cannot be opened comes back as an empty string, so a missing output shows up in the
// checks on its content.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fields of one CSV line, quotes removed.
std::vector<std::string> csvFields(const std::string& line) {
    // Starts with one empty field, so n separating commas give n + 1 fields and an empty line
    // gives one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Two quotes in a row inside a quoted field stand for one literal quote. This has to be
        // tested before the branch for a single quote, which would end the field.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // A comma inside quotes is text: "8 x yellow, 6 x blue" stays one field.
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Empty when every element is closed in order and the text has no stray markup; else what is
// wrong.
std::string xmlProblem(const std::string& text) {
    // Names of the elements entered and not yet left, innermost last. A closing tag must match the
    // last one.
    std::vector<std::string> open;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const size_t end = text.find('>', at);
        if (end == std::string::npos) {
            return "a tag is not closed";
        }
        const std::string tag = text.substr(at + 1, end - at - 1);
        // A second < before the next > means that the first one did not begin a proper tag.
        if (tag.empty() || tag.find('<') != std::string::npos) {
            return "stray < at " + std::to_string(at);
        }
        // The XML declaration and self-closing elements have no closing tag, so they must not go
        // on the stack.
        if (tag[0] == '?' || tag.back() == '/') {
            continue;
        }
        // The comparison with '/' counts as 0 or 1 and skips the slash of a closing tag. The name
        // ends at the first space or newline: svg width="9" gives svg by substr(0, 3). Without
        // either, npos, even less 1, makes substr take the rest, so /svg gives svg too.
        const std::string name =
            tag.substr(tag[0] == '/', tag.find_first_of(" \n", 1) - (tag[0] == '/'));
        if (tag[0] != '/') {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
        } else {
            open.pop_back();
        }
    }
    return open.empty() ? "" : "<" + open.back() + "> is never closed";
}

class LevelReportTest : public TempStoreTest {
  protected:
    CommandResult run(const std::vector<std::string>& args) { return runSim(args); }

    // Three small levels: 10 red in 12 moves, 8 yellow and 6 blue in 20 seconds, and 99 green in
    // one move, which no run wins.
    std::string levelsPath() {
        TestLevel moves;
        moves.height = 5;
        moves.width = 5;
        // 0x0f = 1 + 2 + 4 + 8 allows colours 1 to 4, which covers the goals of all three levels.
        moves.colorBits = 0x0f;
        moves.moves = 12;
        moves.targets = {{1, 10}};
        TestLevel seconds = moves;
        // From here the 20 in moves counts seconds; the copy keeps the board and colours of the
        // first level.
        seconds.timeLimited = true;
        seconds.moves = 20;
        seconds.targets = {{2, 8}, {3, 6}};
        TestLevel lost = moves;
        lost.moves = 1;
        lost.targets = {{4, 99}};
        const std::string path = dir + "/levels.json";
        std::ofstream(path) << levelFile({moves.json(), seconds.json(), lost.json()});
        return path;
    }

    // Three levels with 3 runs each make 9 runs. The level file is written anew on each call with
    // the same content, so reports differ only by their arguments.
    CommandResult report(const std::string& out, const std::string& jobs, const std::string& seed) {
        return run({"report", "--levels", levelsPath(), "--runs", "3", "--out", out, "--jobs", jobs,
                    "--seed", seed});
    }
};

TEST_F(LevelReportTest, WritesOneRowPerLevelAsCsvMarkdownAndPicture) {
    // Two directories deep, and the test makes neither, so the command has to create the parent as
    // well.
    const std::string out = dir + "/report/new";
    const CommandResult result = report(out, "2", "0");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.err.find("played 9 of 9 runs"), std::string::npos) << result.err;

    const std::vector<std::string> csv = linesOf(readFile(out + "/report.csv"));
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0], kColumns);
    const std::vector<std::vector<std::string>> expected = {
        {"1", "moves", "12", "10 x red"},
        {"2", "seconds", "20", "8 x yellow, 6 x blue"},
        {"3", "moves", "1", "99 x green"}};
    for (size_t row = 0; row < expected.size(); ++row) {
        const std::vector<std::string> fields = csvFields(csv[row + 1]);
        // Fatal, because the lines below index the fields by number.
        ASSERT_EQ(fields.size(), csvFields(kColumns).size()) << csv[row + 1];
        for (size_t i = 0; i < expected[row].size(); ++i) {
            EXPECT_EQ(fields[i], expected[row][i]) << csv[row + 1];
        }
        EXPECT_EQ(fields[4], "3");
        const int wins = std::stoi(fields[5]);
        // The tolerance leaves room for a rate printed with three decimals, such as 0.667 for 2 /
        // 3.
        EXPECT_NEAR(std::stod(fields[6]), wins / 3.0, 1e-3) << csv[row + 1];
        // This asks for more than a lost third level: the other two must each be won at least once
        // in three runs, so a change to the player or to these levels can fail here.
        EXPECT_EQ(wins == 0, row == 2) << csv[row + 1];
        // With no won run there is nothing to average, so these fields are empty. The block below
        // is guarded by wins because std::stod throws on empty text.
        for (size_t i = 7; i <= 10; ++i) {
            EXPECT_EQ(fields[i].empty(), wins == 0) << "taken of the won runs: " << csv[row + 1];
        }
        if (wins > 0) {
            // What the top bar showed at the win, before bonus time spent it.
            const double left = std::stod(fields[7]);
            EXPECT_GT(left, 0.0) << csv[row + 1];
            EXPECT_LT(left, std::stod(fields[2])) << csv[row + 1];
            EXPECT_LE(std::stoi(fields[8]), std::stoi(fields[9]));
            EXPECT_LE(std::stoi(fields[9]), std::stoi(fields[10]));
        }
        double stars = 0.0;
        // The four fields are shares of all runs, lost ones included, so they add up to 1. With
        // one win in three, stars_0 has to be about 0.667.
        for (size_t i = 11; i <= 14; ++i) {
            stars += std::stod(fields[i]);
        }
        EXPECT_NEAR(stars, 1.0, 1e-3) << csv[row + 1];
        EXPECT_NEAR(std::stod(fields[11]), 1.0 - wins / 3.0, 1e-3) << "a lost run has no stars";
    }

    const std::string markdown = readFile(out + "/report.md");
    EXPECT_NE(markdown.find("greedy, 3 runs per level, run i from seed 0 + i"), std::string::npos)
        << markdown;
    EXPECT_NE(markdown.find("![Win rate by level](difficulty.svg)"), std::string::npos);
    std::vector<std::string> table;
    for (const std::string& line : linesOf(markdown)) {
        // rfind with position 0 can match only at the start, so this picks the lines that begin
        // with a bar.
        if (line.rfind("|", 0) == 0) {
            table.push_back(line);
        }
    }
    // Header, separator and three levels, which puts the levels at index 2 to 4.
    ASSERT_EQ(table.size(), 5u) << markdown;
    for (const std::string& line : table) {
        EXPECT_EQ(countOf(line, "|"), countOf(table[0], "|")) << line;
    }
    EXPECT_EQ(table[2].rfind("| 1 | moves 12 | 10 x red | ", 0), 0u) << table[2];
    EXPECT_EQ(table[3].rfind("| 2 | seconds 20 | 8 x yellow, 6 x blue | ", 0), 0u) << table[3];
    // The four dashes match the fields 7 to 10 that the CSV leaves empty for a level without a
    // win.
    EXPECT_EQ(table[4].rfind("| 3 | moves 1 | 99 x green | 0.0 % | – | – | – | – | 100.0 % |", 0),
              0u)
        << table[4];

    const std::string svg = readFile(out + "/difficulty.svg");
    EXPECT_EQ(xmlProblem(svg), "");
    // XML allows nothing before the declaration, not even a blank.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_EQ(countOf(svg, "<svg "), 1u);
    EXPECT_EQ(countOf(svg, "<title>level "), 3u) << "one bar per level";
}

TEST_F(LevelReportTest, SameSeedGivesTheSameTableOnAnyNumberOfProcesses) {
    ASSERT_EQ(report(dir + "/one", "1", "7").code, 0);
    ASSERT_EQ(report(dir + "/three", "3", "7").code, 0);
    // Guards against a report that ignores its seed. Runs take consecutive seeds, so 7 and 8 share
    // two of their three, and the tables still have to differ.
    ASSERT_EQ(report(dir + "/other", "3", "8").code, 0);
    const std::string table = readFile(dir + "/one/report.csv");
    EXPECT_EQ(readFile(dir + "/three/report.csv"), table);
    EXPECT_NE(readFile(dir + "/other/report.csv"), table);
}

TEST_F(LevelReportTest, AnOutDirectoryThatCannotBeMadeIsToldBeforeAnyRun) {
    // A regular file stands where a parent directory is needed, so creating it fails whatever
    // rights the user has.
    const std::string file = dir + "/taken";
    std::ofstream(file) << "a file, not a directory";
    const CommandResult result = report(file + "/report", "1", "0");
    EXPECT_EQ(result.code, 1);
    // A single line on err means that no progress message was written, so no run had begun.
    ASSERT_EQ(linesOf(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find(file + "/report"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--out"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

}  // namespace
