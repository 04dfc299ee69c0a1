// The shipped campaign as a player meets it: its size, how often each feature comes back, and
// that every feature is first met on its own.
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "harness/LevelLint.h"

namespace {

// QZ_RESOURCE_DIR has to be a macro that expands to a string literal, because the path is joined
// to it by literal concatenation.
const std::string kCampaign = QZ_RESOURCE_DIR "/levels/levels.json";

// Both numbers pack several facts into decimal digits, which the feature table below takes apart.
// Candy 1375 reads as candy 75, hundreds digit 3 (one paper layer, no ice) and thousands digit 1
// (a lock).
struct CellCodes {
    int cell;
    int candy;
};

// What a level holds, read from its object: the goals, the mode and every cell in play.
struct LevelView {
    // Holds goal identifiers only; counts are dropped and two entries for the same goal become
    // one.
    std::set<int> targets;
    bool timed = false;
    bool generateMoving = false;
    std::vector<CellCodes> cells;

    bool anyCell(const std::function<bool(const CellCodes&)>& test) const {
        for (const CellCodes& codes : cells) {
            if (test(codes)) {
                return true;
            }
        }
        return false;
    }
    // Both bounds are inclusive and only the last two digits are compared, so covers, locks and
    // countdowns do not matter: 120041 still counts as 41. Holes are skipped, so a code left under
    // a hole brings no feature.
    bool anyCandy(int low, int high) const {
        return anyCell([&](const CellCodes& c) {
            return c.cell % 10 != 1 && c.cell % 10 != 2 && c.candy % 100 >= low &&
                   c.candy % 100 <= high;
        });
    }
    // Unlike anyCandy this does not skip holes, because kinds 1 and 2 are the holes it is asked
    // about. Only the ones digit decides, so a cell 14 is kind 4 as well as a portal cell.
    bool anyCellKind(int kind) const {
        return anyCell([&](const CellCodes& c) { return c.cell % 10 == kind; });
    }
};

// RapidJSON asserts when operator[] misses a member, so targets, Height, Width, cells and candies
// must be present in each level. Only the two keys tested with HasMember may be left out.
LevelView viewOf(const rapidjson::Value& level) {
    LevelView view;
    for (const rapidjson::Value& target : level["targets"].GetArray()) {
        // A goal with count 0 asks nothing of the player and must not count as meeting that
        // feature.
        if (target["count"].GetInt() > 0) {
            view.targets.insert(target["target"].GetInt());
        }
    }
    view.timed = level.HasMember("moveortime") && level["moveortime"].GetInt() != 0;
    // IsTrue accepts only the JSON value true; a 1 here reads as false.
    view.generateMoving = level.HasMember("generateMoving") && level["generateMoving"].IsTrue();
    // Only the rows and columns in use are read. Codes in the arrays beyond Height or Width never
    // reach the view, so a feature placed there does not count.
    for (int row = 0; row < level["Height"].GetInt(); ++row) {
        for (int col = 0; col < level["Width"].GetInt(); ++col) {
            view.cells.push_back(
                {level["cells"][row][col].GetInt(), level["candies"][row][col].GetInt()});
        }
    }
    return view;
}

bool playable(const CellCodes& c) {
    return c.cell % 10 != 1 && c.cell % 10 != 2;
}

using Feature = std::function<bool(const LevelView&)>;

// The names are the keys that both feature tests count by, and they appear in failure messages.
// One level, and even one cell, can match several entries. The table is built on the first call
// and shared afterwards.
const std::map<std::string, Feature>& features() {
    static const std::map<std::string, Feature> table = {
        {"colour goal",
         [](const LevelView& v) {
             for (int colour = 1; colour <= 6; ++colour) {
                 if (v.targets.count(colour) != 0) {
                     return true;
                 }
             }
             return false;
         }},
        {"striped candy",
         [](const LevelView& v) { return v.anyCandy(11, 26) || v.targets.count(82); }},
        {"area bomb", [](const LevelView& v) { return v.anyCandy(31, 36) || v.targets.count(83); }},
        {"colour bomb", [](const LevelView& v) { return v.anyCandy(71, 71); }},
        {"paper",
         [](const LevelView& v) {
             // The hundreds digit is 3 x paper + ice, so dividing by 3 gives the paper layers: 700
             // has 7 / 3 = 2.
             return v.anyCell(
                 [](const CellCodes& c) { return playable(c) && c.candy / 100 % 10 / 3 > 0; });
         }},
        {"ice",
         [](const LevelView& v) {
             // The remainder of the same digit is the ice: 700 has 7 % 3 = 1, while 300 is paper
             // alone and gives 0.
             return v.anyCell(
                 [](const CellCodes& c) { return playable(c) && c.candy / 100 % 10 % 3 > 0; });
         }},
        {"lock",
         [](const LevelView& v) {
             // The modulo cuts off the countdown above the thousands digit. Without it a time bomb
             // 120041 would pass as locked; with it 41 is left, which is not above 999.
             return v.anyCell(
                 [](const CellCodes& c) { return playable(c) && c.candy % 10000 > 999; });
         }},
        {"chocolate", [](const LevelView& v) { return v.anyCandy(78, 78) || v.anyCandy(81, 81); }},
        {"cake", [](const LevelView& v) { return v.anyCandy(73, 77); }},
        {"time bomb", [](const LevelView& v) { return v.anyCandy(41, 46); }},
        {"pig candy", [](const LevelView& v) { return v.anyCandy(51, 56) || v.targets.count(84); }},
        {"moving cake",
         [](const LevelView& v) {
             // A level that only generates moving cakes during play shows none in its cells, hence
             // the flag.
             return v.anyCandy(72, 72) || v.generateMoving || v.targets.count(72);
         }},
        {"question candy", [](const LevelView& v) { return v.anyCandy(61, 66); }},
        {"ingredient",
         [](const LevelView& v) {
             return v.anyCandy(79, 80) || v.targets.count(79) || v.targets.count(80);
         }},
        {"drop box", [](const LevelView& v) { return v.anyCellKind(4); }},
        {"pass-through hole", [](const LevelView& v) { return v.anyCellKind(1); }},
        {"blocking hole", [](const LevelView& v) { return v.anyCellKind(2); }},
        {"drop entrance", [](const LevelView& v) { return v.anyCellKind(3); }},
        {"portal",
         [](const LevelView& v) {
             // Exits sit in the tens digits and entrances in the thousands, so either end of a
             // portal makes this true: 20 / 10 = 2, 2000 / 10 = 200.
             return v.anyCell([](const CellCodes& c) { return playable(c) && c.cell / 10 > 0; });
         }},
        {"empty cell", [](const LevelView& v) { return v.anyCandy(99, 99); }},
        {"timed", [](const LevelView& v) { return v.timed; }},
    };
    return table;
}

class CampaignTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps googletest from running the test body, so no test works on
    // half-read levels. A file that cannot be opened gives empty text, which RapidJSON reports as
    // a parse error, so the first assertion covers that too.
    void SetUp() override {
        std::ifstream in(kCampaign);
        std::stringstream text;
        text << in.rdbuf();
        file.Parse(text.str().c_str());
        ASSERT_FALSE(file.HasParseError()) << kCampaign;
        ASSERT_TRUE(file.IsObject() && file.HasMember("levels") && file["levels"].IsArray());
        for (const rapidjson::Value& level : file["levels"].GetArray()) {
            levels.push_back(viewOf(level));
        }
    }

    // Keeps the order of the file, entry 0 being level 1. The first-meeting test depends on that
    // order.
    std::vector<std::set<std::string>> featuresByLevel() const {
        std::vector<std::set<std::string>> result;
        for (const LevelView& level : levels) {
            std::set<std::string> found;
            for (const auto& [name, has] : features()) {
                if (has(level)) {
                    found.insert(name);
                }
            }
            result.push_back(found);
        }
        return result;
    }

    rapidjson::Document file;
    std::vector<LevelView> levels;
};

TEST_F(CampaignTest, HoldsOneHundredAndTwentyLevels) {
    EXPECT_EQ(levels.size(), 120u);
}

TEST_F(CampaignTest, EveryFeatureComesBackInAtLeastFiveLevels) {
    std::map<std::string, int> levelsWith;
    for (const std::set<std::string>& found : featuresByLevel()) {
        for (const std::string& name : found) {
            ++levelsWith[name];
        }
    }
    // Walks the feature table and not the counts, so a feature that no level has is looked up too,
    // reads as 0 and fails.
    for (const auto& entry : features()) {
        EXPECT_GE(levelsWith[entry.first], 5) << entry.first;
    }
    EXPECT_GE(levelsWith["timed"], 15);
}

TEST_F(CampaignTest, EachFeatureIsFirstMetOnItsOwn) {
    std::set<std::string> known;
    int number = 0;
    for (const std::set<std::string>& found : featuresByLevel()) {
        ++number;
        std::set<std::string> fresh;
        for (const std::string& name : found) {
            // The second member of the result is true only when the name was not yet known, so a
            // feature is fresh in one level at most.
            if (known.insert(name).second) {
                fresh.insert(name);
            }
        }
        // A level may bring nothing new. The check is not fatal, so one run lists each level that
        // brings too much.
        EXPECT_LE(fresh.size(), 1u)
            << "level " << number << " brings " << fresh.size() << " new features";
    }
}

TEST_F(CampaignTest, PassesLintWithoutErrorOrWarning) {
    std::ostringstream out;
    std::ostringstream err;
    // Exit code 0 alone would let warnings through, since lint returns 0 for a level that has only
    // those.
    EXPECT_EQ(runLint(kCampaign, out, err), 0) << out.str() << err.str();
    // Every problem, error or warning, names its level as "level N: ...".
    EXPECT_EQ(out.str().find("level "), std::string::npos) << out.str();
}

}  // namespace
