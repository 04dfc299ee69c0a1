// quenzel-sim lint as a level designer meets it: one broken level per check and the line it
// prints, a clean level that passes, and hostile files that end with exit code 2, not a crash.
#include "harness/LevelLint.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestLevel.h"

namespace {

::testing::AssertionResult contains(const std::string& text, const std::string& part) {
    // Returning an AssertionResult puts the whole searched text into the failure message; a plain
    // bool would only say false.
    if (text.find(part) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}

::testing::AssertionResult endsWith(const std::string& text, const std::string& tail) {
    // The length is checked first because the subtraction is unsigned: with a tail longer than the
    // text it would wrap, and compare would throw std::out_of_range.
    if (text.size() >= tail.size() &&
        text.compare(text.size() - tail.size(), tail.size(), tail) == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << tail << "\" does not end:\n" << text;
}

// The streams are kept apart because findings about levels go to out, while a file that cannot be
// read at all is told on err with out left empty.
struct LintResult {
    int code = 0;
    std::string out;
    std::string err;
};

// The name becomes part of a file name, so it may hold only characters the file system takes.
// Binary mode writes the bytes unchanged, which the byte offsets in the expected messages rely on.
// The temporary stream closes at the end of its statement, so the file is complete before the path
// is returned.
std::string writeTemp(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "lint_" + name + ".json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Writes the text to a file, lints it by path as the command would, and removes the file again.
// Two tests that may run side by side need different names, or they would share one file.
LintResult lint(const std::string& name, const std::string& text) {
    std::string path = writeTemp(name, text);
    LintResult result;
    std::ostringstream out;
    std::ostringstream err;
    result.code = runLint(path, out, err);
    result.out = out.str();
    result.err = err.str();
    std::remove(path.c_str());
    return result;
}

// A small level that passes: 3 x 3 plain cells, all colours, one colour goal.
TestLevel cleanLevel() {
    TestLevel level;
    // A level without a goal is an error in itself, as the no_goal case shows, so the clean level
    // has to carry one.
    level.targets = {{1, 10}};
    return level;
}

// Replaces the first match only. When the searched text is absent the test fails and the text
// comes back unchanged, so a case whose pattern no longer fits the JSON is noticed and does not
// quietly lint an unbroken level.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// One way to break the clean level and what lint must answer. A case uses change for what
// TestLevel can express and edit for what it cannot, such as a missing or misspelt key or a value
// of the wrong type.
struct LintCase {
    const char* name;
    // Runs before the JSON is made; nullptr leaves the level as it is.
    std::function<void(TestLevel&)> change;
    std::pair<std::string, std::string> edit;  // text of the level's JSON replaced, if any
    // The end of the expected line without its newline, which the test adds.
    const char* line;
    int code;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LintCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const LintCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelLintCases : public ::testing::TestWithParam<LintCase> {};

// The two changes have a fixed order: change works on the level object, edit on the text made from
// it.
TEST_P(LevelLintCases, PrintsWhatIsWrongAndWhere) {
    const LintCase& c = GetParam();
    TestLevel level = cleanLevel();
    if (c.change) {
        c.change(level);
    }
    std::string json = level.json();
    // An empty search text means there is no edit; find would match it at position 0.
    if (!c.edit.first.empty()) {
        json = replaced(json, c.edit.first, c.edit.second);
    }
    LintResult result = lint(c.name, levelFile({json}));
    // The added newline pins the end of the message, so extra words after the expected text fail
    // the case. Other lines may stand around it, since one defect can lead to more than one
    // finding.
    EXPECT_TRUE(contains(result.out, std::string(c.line) + "\n"));
    EXPECT_EQ(result.code, c.code) << result.out;
}

// Code 1 goes with a case that has at least one error; a clean level and a level with warnings
// alone both give 0. A new case should keep to that when its message says "warning".
const LintCase kCases[] = {
    {"clean", nullptr, {}, "0 errors, 0 warnings in 1 level", 0},
    {"height_out_of_range",
     nullptr,
     {"\"Height\":3", "\"Height\":11"},
     "level 1: Height: 11 is outside 1-10; give the number of rows in use",
     1},
    {"width_missing",
     nullptr,
     {"\"Width\":3,", ""},
     "level 1: Width: is missing; give the number of columns in use, 1-9",
     1},
    {"wrong_type",
     nullptr,
     {"\"movecount\":10", "\"movecount\":\"10\""},
     "level 1: movecount: must be a whole number, found a string",
     1},
    {"short_row",
     nullptr,
     {"\"cells\":[[0,0,0,0,0,0,0,0,0]", "\"cells\":[[0,0]"},
     "level 1: cells[0]: has 2 entries; every row needs 9, one per column",
     1},
    {"negative_code",
     [](TestLevel& l) {
         // Lists run row by row, so -3 lands in row 0, column 1, which the message writes as
         // [0][1].
         l.candies = {{0, -3}};
     },
     {},
     "level 1: candies[0][1]: -3 is negative; codes are 0 or above",
     1},
    {"short_scores",
     nullptr,
     {"\"scores\":[100,200,300]", "\"scores\":[100,200]"},
     "level 1: scores: has 2 entries; the game needs an array of 3 whole numbers",
     1},
    {"misspelt_key",
     nullptr,
     {"\"generateMoving\"", "\"generatemoving\""},
     "level 1: \"generatemoving\": warning: the game does not read this key; check its "
     "spelling (keys are case-sensitive)",
     0},
    {"moving_not_boolean",
     [](TestLevel& l) { l.generateMoving = "1"; },
     {},
     "level 1: generateMoving: warning: is a whole number, which reads as false; write true or "
     "false",
     0},
    {"unbuilt_candy",
     [](TestLevel& l) { l.candies = {{7}}; },
     {},
     "level 1: candies[0][0]: nothing builds candy 7; use 0 for a random candy, 99 for an empty "
     "cell or a candy identifier such as 1-6",
     1},
    {"cover_as_candy",
     [](TestLevel& l) {
         l.candies = {{0, 0, 85}};
     },
     {},
     "level 1: candies[0][2]: 85 is a cover or a plain sprite, not a candy; write ice and paper "
     "in the hundreds digit (3 x paper + ice) and a lock as 1000",
     1},
    {"three_paper_layers",
     [](TestLevel& l) { l.candies = {{900}}; },
     {},
     "level 1: candies[0][0]: cover digit 9 means three paper layers, which the game does not "
     "have; use 0-8 (3 x paper + ice)",
     1},
    {"time_bomb_without_countdown",
     [](TestLevel& l) {
         // The empty first list stands for row 0, so the bomb is in row 1, column 1. A countdown
         // sits above the thousands digit: 120041 / 10000 = 12 moves, while 41 / 10000 = 0.
         l.candies = {{}, {0, 41}};
     },
     {},
     "level 1: candies[1][1]: time bomb 41 has no countdown; add countdown x 10000, e.g. 120000 "
     "+ 41 for 12 moves",
     1},
    {"entrance_without_exit",
     [](TestLevel& l) {
         // 2000 / 1000 = 2 makes this entrance 2, and no cell has the tens digit 2 that would be
         // its exit.
         l.cells = {{}, {0, 2000}};
     },
     {},
     "level 1: cells[1][1]: portal entrance 2 has no exit 2 inside the board; add the exit (10 x "
     "number) on a playable cell or remove the thousands digits",
     1},
    {"exit_without_entrance",
     [](TestLevel& l) { l.cells = {{20}}; },
     {},
     "level 1: cells[0][0]: portal exit 2 has no entrance 2 inside the board; add the entrance "
     "(1000 x number) on a playable cell or remove the tens digits",
     1},
    // A top-row portal exit fed only by its own column below it: no candy ever gets in.
    {"unreachable_empty_cells",
     [](TestLevel& l) {
         // The single column is a closed ring: entrance 2 at the bottom leads back to exit 2 at
         // the top. With 99 in all three cells there is no candy to begin with either, which makes
         // it an error.
         l.width = 1;
         l.cells = {{20}, {0}, {2000}};
         l.candies = {{99}, {99}, {99}};
     },
     {},
     "level 1: cells: no candy can ever reach the empty cells [0][0], [1][0], [2][0]; give them "
     "a way in from a source (a top-row cell, a drop entrance, cell code ending in 3), a "
     "pass-through hole, a portal or a playable cell above or diagonally above",
     1},
    {"never_refilled",
     [](TestLevel& l) {
         // The same ring without the 99 codes. The cells have a first candy and can be played
         // until it is gone, so this is a warning and the exit code stays 0.
         l.width = 1;
         l.cells = {{20}, {0}, {2000}};
     },
     {},
     "level 1: cells: warning: the cells [0][0], [1][0], [2][0] are never refilled: they stay "
     "empty once their first candy is gone; give them a way in from a source (a top-row cell, a "
     "drop entrance, cell code ending in 3), a pass-through hole, a portal or a playable cell "
     "above or diagonally above",
     0},
    {"colour_never_made",
     [](TestLevel& l) {
         // 7 = 1 + 2 + 4 allows colours 1 to 3. Colour 4 would need 2^(4-1) = 8, the number the
         // message tells the designer to add.
         l.colorBits = 7;
         l.targets = {{4, 10}};
     },
     {},
     "level 1: targets[0]: goal 4 x 10 cannot be met: needs 10 but the board has only 0 fixed "
     "candies of colour 4 and the level never makes more; add 8 to \"color\" or lower the count",
     1},
    // Every bottom-row cell is a portal entrance, and there is no drop box.
    {"ingredient_without_drop_box",
     [](TestLevel& l) {
         // Entrances 1, 2 and 3 fill the bottom row and their exits 10, 20 and 30 stand in the row
         // above, so what would land at the bottom is sent back up.
         l.cells = {{}, {10, 20, 30}, {1000, 2000, 3000}};
         l.targets = {{79, 2}};
     },
     {},
     "level 1: targets[0]: goal 79 x 2 cannot be met: ingredients are collected only in a drop box "
     "(cell code ending in 4) or in the bottom row, and no candy can reach either; add a drop box "
     "or open the bottom row",
     1},
    {"more_lock_goals_than_locks",
     [](TestLevel& l) {
         // 1000 is one lock over candy 0, so the board has 1 lock against a goal of 3.
         l.candies = {{1000}};
         l.targets = {{87, 3}};
     },
     {},
     "level 1: targets[0]: goal 87 x 3 cannot be met: needs 3 but the board has only 1 locks; lock "
     "more cells (add 1000) or lower the count",
     1},
    {"goal_the_game_drops",
     [](TestLevel& l) {
         // The second goal is valid, so the level still has a goal after the first entry is
         // dropped. The index in the message is the place in this list.
         l.targets = {{71, 5}, {1, 10}};
     },
     {},
     "level 1: targets[0].target: 71 is not a goal the game counts, so the entry is dropped; use "
     "1-6, 72, 73, 78, 79, 80, 82, 83, 84, 87 or 88",
     1},
    {"no_goal",
     [](TestLevel& l) { l.targets = {}; },
     {},
     "level 1: targets: the level has no goal, so it is won before the first move; give an entry "
     "a goal and a count above 0",
     1},
    {"stars_not_rising",
     [](TestLevel& l) {
         // The first threshold stays at 100, so the three values hold both an equal pair and a
         // falling one.
         l.scores[1] = 100;
         l.scores[2] = 50;
     },
     {},
     "level 1: scores: the star thresholds 100, 100, 50 must rise from one star to three",
     1},
    {"two_colours",
     [](TestLevel& l) { l.colorBits = 3; },
     {},
     "level 1: color: the level has 2 colours; the fill needs at least 3 to avoid lines at the "
     "start (colour k adds 2^(k-1), e.g. 15 for colours 1-4)",
     1},
    {"no_moves",
     [](TestLevel& l) { l.moves = 0; },
     {},
     "level 1: movecount: 0 gives the player no limit at all; give the number of moves, above 0",
     1},
    {"only_holes",
     [](TestLevel& l) {
         l.cells = {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
     },
     {},
     "level 1: cells: every cell in use is a hole, so there is nothing to play; make some cells "
     "playable",
     1},
    {"only_pass_through_holes",
     [](TestLevel& l) {
         // Kind 1 must lead to the same finding as kind 2 above, since neither sort of hole can be
         // played.
         l.cells = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
     },
     {},
     "level 1: cells: every cell in use is a hole, so there is nothing to play; make some cells "
     "playable",
     1},
    {"one_by_one",
     [](TestLevel& l) {
         l.height = 1;
         l.width = 1;
     },
     {},
     "level 1: cells: no three playable cells stand in a line and no special candy stands beside "
     "a candy, so no swap can ever be made; widen the board or fill its holes",
     1},
    {"no_candy_can_move",
     [](TestLevel& l) {
         // The 81s lie on the diagonal, one in each row and column of the 3 x 3 board, so at most
         // two other cells stand side by side anywhere.
         l.candies = {{81}, {0, 81}, {0, 0, 81}};
     },
     {},
     "level 1: cells: no three playable cells stand in a line and no special candy stands beside "
     "a candy, so no swap can ever be made; widen the board or fill its holes",
     1},
    {"goal_beyond_the_budget",
     [](TestLevel& l) {
         // The count is the largest signed 32-bit number, so the check has to hold at the very top
         // of the range. The bound in the message belongs to 20 moves on this board and changes
         // with either.
         l.moves = 20;
         l.targets = {{1, 2147483647}};
     },
     {},
     "level 1: targets: goal 1 x 2147483647 can never be met: 20 moves on this board collect at "
     "most 450900; lower the count",
     1},
    {"moves_beyond_use",
     [](TestLevel& l) { l.moves = 2147483647; },
     {},
     "level 1: movecount: warning: is more than a player can use; the game gives 999 moves, give "
     "at most that",
     0},
    {"seconds_beyond_use",
     [](TestLevel& l) {
         // With timeLimited set the same movecount is read as seconds, so the cap in the message
         // is 3600 where a level with moves has 999.
         l.timeLimited = true;
         l.moves = 100000;
     },
     {},
     "level 1: movecount: warning: is more than a player can use; the game gives 3600 seconds, "
     "give at most that",
     0},
};

INSTANTIATE_TEST_SUITE_P(LevelLint, LevelLintCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LintCase>& param) {
                             // googletest adds this to the test name and accepts only letters,
                             // digits and underscores, without duplicates, so the name of each
                             // case has to follow that.
                             return std::string(param.param.name);
                         });

// A bad entry must not stop the check of the ones after it. The array and the level without moves
// make the 2 errors; the clean level adds none but is counted among the 3.
TEST(LevelLint, CountsEveryLevelAndNamesEachOne) {
    TestLevel broken = cleanLevel();
    broken.moves = 0;
    LintResult result = lint("levels", levelFile({cleanLevel().json(), "[]", broken.json()}));
    EXPECT_TRUE(contains(result.out, "level 2: level: must be a JSON object, found an array\n"));
    EXPECT_TRUE(contains(result.out, "level 3: movecount: 0"));
    EXPECT_TRUE(endsWith(result.out, "2 errors, 0 warnings in 3 levels\n"));
    EXPECT_EQ(result.code, 1);
}

TEST(LevelLint, CapsTheLinesOfAHugeBrokenFile) {
    // Each null is one error, as it is not an object. 20000 - 19500 = 500 problems are printed,
    // while the summary still counts them all.
    std::vector<std::string> levels(20000, "null");
    LintResult result = lint("many", levelFile(levels));
    EXPECT_TRUE(
        contains(result.out, "... 19500 more problems not shown; fix the ones above first\n"));
    EXPECT_TRUE(endsWith(result.out, "20000 errors, 0 warnings in 20000 levels\n"));
    EXPECT_EQ(result.code, 1);
}

// Input that cannot be read as a level file, with a part of the message expected on err.
struct GarbageCase {
    const char* name;
    // A function and not a string, so the large inputs are built only when their test runs and not
    // while the program starts.
    std::function<std::string()> text;
    const char* problem;
};

void PrintTo(const GarbageCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelLintGarbage : public ::testing::TestWithParam<GarbageCase> {};

// Code 2 tells an unreadable file from code 1, a readable one with errors. The empty out shows
// that not even the summary line is printed then.
TEST_P(LevelLintGarbage, EndsWithExitTwoAndSaysWhere) {
    LintResult result = lint(GetParam().name, GetParam().text());
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(contains(result.err, GetParam().problem));
    EXPECT_EQ(result.out, "");
}

// The same bytes on each run. The first is 0 x 7919 % 256 = 0, which is why the expected message
// names a zero byte at offset 0. As 7919 is odd, each stretch of 256 bytes holds all byte values.
std::string binaryGarbage() {
    std::string text;
    for (int i = 0; i < 4096; ++i) {
        text += static_cast<char>((i * 7919) % 256);
    }
    return text;
}

const GarbageCase kGarbage[] = {
    {"empty", [] { return std::string(); }, "not JSON: The document is empty at line 1"},
    {"binary", binaryGarbage,
     "not JSON: a zero byte at line 1, column 1 (byte offset 0); the file is binary, not text"},
    {"truncated", [] { return std::string("{\"levels\":[\n  {\"Height\": 3,\n  "); },
     "not JSON: Missing a name for object member at line 3, column 3 (byte offset 30)"},
    {"deep", [] { return std::string(1000000, '['); },
     "brackets nest deeper than 64 levels at line 1, column 65"},
    {"fifty_megabytes_then_garbage",
     [] { return "{\"levels\":[\"" + std::string(50 * 1024 * 1024, 'x') + "\"] oops"; },
     "the file is larger than 8 MiB"},
    {"huge_number",
     [] {
         // The value is above 4294967295, so it fits neither a signed nor an unsigned 32-bit
         // number. If the clean level stops writing "color":63, replaced fails the test.
         return levelFile({replaced(cleanLevel().json(), "\"color\":63", "\"color\":99999999999")});
     },
     "the number 99999999999 in [\"levels\"][0][\"color\"] is outside the 32-bit whole numbers"},
};

INSTANTIATE_TEST_SUITE_P(LevelLint, LevelLintGarbage, ::testing::ValuesIn(kGarbage),
                         [](const ::testing::TestParamInfo<GarbageCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(LevelLint, AMissingFileEndsWithExitTwo) {
    std::ostringstream out;
    std::ostringstream err;
    // Calls runLint directly, because the lint helper would create the file first.
    EXPECT_EQ(runLint(::testing::TempDir() + "no_such_levels.json", out, err), 2);
    EXPECT_TRUE(contains(err.str(), "cannot open the file; check the path"));
}

}  // namespace
