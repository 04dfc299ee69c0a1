// Hostile level files as the game and quenzel-sim lint meet them: a file the guard refuses gives
// one line and an empty catalogue; a level with a value of the wrong type gives one line naming
// the level and the key, and the other levels still load.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "harness/LevelLint.h"
#include "level/LevelManager.h"
#include "support/TempStore.h"
#include "support/TestLevel.h"

namespace {

// Just a label for messages: the text is handed over in memory, and no file of this name is read.
const char* const kOrigin = "hostile.json";

// A level the linter passes without a word.
std::string cleanLevel() {
    TestLevel level;
    level.targets = {{1, 10}};
    return level.json();
}

// Three clean levels, the second with `from` replaced by `to`.
std::string secondLevelEdited(const std::string& from, const std::string& to) {
    std::string second = cleanLevel();
    // Changes the first match only. If `from` is not in the level, find gives npos and replace
    // throws, so a case cannot quietly test an unedited level.
    second.replace(second.find(from), from.size(), to);
    return levelFile({cleanLevel(), second, cleanLevel()});
}

// Gives the same bytes on every run. As 7919 is odd, each stretch of 256 steps yields every byte
// value once: it starts 0, 239, 222. The first byte is therefore zero, which is why the message
// expected for this file points to byte offset 0. Without zero bytes, each 0 becomes 1.
std::string binaryGarbage(bool withZeroBytes) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        const int byte = (i * 7919) % 256;
        bytes += static_cast<char>(withZeroBytes || byte != 0 ? byte : 1);
    }
    return bytes;
}

std::string repeated(const std::string& part, size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// The first line break must also be the last character. Text without a break fails, because npos
// is not its last position.
bool isOneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

struct RefusedFile {
    const char* name;
    // A std::string and not a C string, as some of the texts hold zero bytes.
    std::string text;
    // Part of the one line that says what is wrong and where.
    const char* says;
};

// googletest uses this to show a parameter. Without it a failure would dump the object's raw
// bytes.
void PrintTo(const RefusedFile& file, std::ostream* os) {
    *os << file.name;
}

// Each row breaks one thing, and the expected text tells which check must catch it. In the row of
// nested arrays 64 brackets pass and the 65th is refused, hence column 65. A million times the
// five characters of {"a": is 5,000,000 bytes, below the limit of 8,388,608, so depth and not size
// is reported.
std::vector<RefusedFile> refusedFiles() {
    const std::string good = levelFile({cleanLevel(), cleanLevel()});
    // 2147483648 is one above the largest 32-bit integer, and -2147483649 one below the smallest.
    // 1e400 has a three-digit exponent, so it passes the exponent check and fails on range, while
    // 99999999999 has eleven digits and fails at once. The line break inside a key must come out
    // as "?", or the report would no longer be one line. Nine mebibytes of spaces before good
    // levels would be valid JSON, so only the size check can refuse that file.
    return {
        {"Empty", "", "not JSON: The document is empty at line 1, column 1"},
        {"Truncated", good.substr(0, good.size() / 2), "not JSON: "},
        {"TrailingGarbage", good + " ]x", "not JSON: The document root must not be followed"},
        {"ZeroByteAfterTheLevels", good + std::string(1, '\0') + "garbage", "a zero byte"},
        {"MillionNestedArrays", std::string(1000000, '['),
         "brackets nest deeper than 64 levels at line 1, column 65"},
        {"MillionNestedObjects", repeated("{\"a\":", 1000000), "brackets nest deeper than 64"},
        {"TwoToTheThirtyFirst", secondLevelEdited("\"movecount\":10", "\"movecount\":2147483648"),
         "the number 2147483648 in [\"levels\"][1][\"movecount\"] is outside the 32-bit whole "
         "numbers (-2147483648 to 2147483647)"},
        {"BelowMinusTwoToTheThirtyFirst",
         secondLevelEdited("\"scores\":[100", "\"scores\":[-2147483649"),
         "the number -2147483649 in [\"levels\"][1][\"scores\"][0] is outside the 32-bit"},
        {"OneEFourHundred", secondLevelEdited("\"color\":63", "\"color\":1e400"),
         "the number 1e400 in [\"levels\"][1][\"color\"] is outside the 32-bit"},
        {"HugeExponent", secondLevelEdited("\"color\":63", "\"color\":1e99999999999"),
         "the number 1e99999999999 in [\"levels\"][1][\"color\"] has an exponent of more than 4 "
         "digits"},
        {"HugeNegativeExponentOfAFraction",
         secondLevelEdited("\"color\":63", "\"color\":0.0000000001e-99999999999"),
         "has an exponent of more than 4 digits"},
        {"InvalidUtf8InAKey", secondLevelEdited("\"Height\"", "\"H\xff\xfeight\""),
         "not UTF-8: a string holds bytes that are not UTF-8 text"},
        {"OverlongUtf8", secondLevelEdited("\"Height\"", "\"\xc0\xafHeight\""), "not UTF-8"},
        {"EncodedSurrogate", secondLevelEdited("\"Height\"", "\"\xed\xa0\x80Height\""),
         "not UTF-8"},
        {"LineBreakInTheKeyOfAHugeNumber", "{\"levels\": [{\"Height\n\": 1e400}]}",
         "the number 1e400 in [\"levels\"][0][\"Height?\"] is outside"},
        {"BinaryGarbage", binaryGarbage(true),
         "not JSON: a zero byte at line 1, column 1 (byte offset 0); the file is binary"},
        {"BinaryGarbageWithoutZeroBytes", binaryGarbage(false), "not JSON: "},
        {"NineMebibytes", std::string(9u << 20, ' ') + good, "the file is larger than 8 MiB"},
    };
}

class HostileLevelFileTest : public TempStoreTest {
  protected:
    void SetUp() override {
        TempStoreTest::SetUp();
        writeLevelFile(levelFile({cleanLevel()}));
        // Created here, outside the captures below, so that whatever it says while starting is not
        // mixed into a test's output.
        LevelManager::getInstance();
    }

    // What the catalogue said on stderr while it loaded `text`.
    std::string load(const std::string& text) {
        ::testing::internal::CaptureStderr();
        LevelManager::getInstance()->loadFromText(text, kOrigin);
        return ::testing::internal::GetCapturedStderr();
    }

    // What the catalogue said on stderr while it built level `number`; `built` tells whether it
    // did.
    std::string build(int number, bool* built) {
        ::testing::internal::CaptureStderr();
        // Levels are numbered from 1 here and in the messages, but getLevel counts from 0. The
        // caller owns the level it returns, and the smart pointer frees it.
        std::unique_ptr<Level> level(LevelManager::getInstance()->getLevel(number - 1));
        *built = level != nullptr;
        return ::testing::internal::GetCapturedStderr();
    }

    // Holds the exit code and both streams. A refused file gives code 2 and a line in err;
    // problems inside a level give code 1 and lines in out.
    struct Lint {
        int code;
        std::string out;
        std::string err;
    };
    Lint lint(const std::string& text) {
        const std::string path = dir + "/lint.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the linter opens it. Binary mode keeps the bytes as they are.
        std::ofstream(path, std::ios::binary) << text;
        std::ostringstream out;
        std::ostringstream err;
        const int code = runLint(path, out, err);
        return {code, out.str(), err.str()};
    }
};

class RefusedLevelFileTest : public HostileLevelFileTest,
                             public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedLevelFileTest, TheGameSaysOneLineAndHasNoLevel) {
    const std::string said = load(GetParam().text);
    EXPECT_TRUE(isOneLine(said)) << said;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(said.rfind(std::string("quenzel: ") + kOrigin + ": ", 0), 0u) << said;
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
    EXPECT_NE(said.find("; fix the level file\n"), std::string::npos) << said;
    EXPECT_EQ(LevelManager::getInstance()->levelCount, 0);
    EXPECT_EQ(LevelManager::getInstance()->currentLevel, nullptr);
    // Starts as true, so the false expected below must have been set by build.
    bool built = true;
    // Asking an empty catalogue for a level gives null without a further message, so the user sees
    // the problem once.
    EXPECT_EQ(build(1, &built), "");
    EXPECT_FALSE(built);
}

TEST_P(RefusedLevelFileTest, TheLinterRefusesItWithExitTwo) {
    const Lint result = lint(GetParam().text);
    EXPECT_EQ(result.code, 2);
    // Nothing goes to the output for findings, because no level was looked at.
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
    EXPECT_EQ(result.err.rfind("quenzel-sim lint: " + dir + "/lint.json: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedLevelFileTest, ::testing::ValuesIn(refusedFiles()),
                         [](const ::testing::TestParamInfo<RefusedFile>& param) {
                             // googletest allows only letters, digits and underscores in these
                             // names and wants them unique, so the names in the table must keep to
                             // that.
                             return std::string(param.param.name);
                         });

TEST_F(HostileLevelFileTest, AFileWithoutALevelsArraySaysSo) {
    // All five are valid JSON, so they get past the syntax check and must be caught by the look
    // for the array. The roots that are not objects must not be searched for a key.
    for (const char* text : {"[1, 2]", "{\"other\": []}", "{\"levels\": 4}", "7", "null"}) {
        const std::string said = load(text);
        EXPECT_TRUE(isOneLine(said)) << said;
        EXPECT_NE(said.find(std::string(kOrigin) + ": no \"levels\" array"), std::string::npos)
            << said;
        EXPECT_EQ(LevelManager::getInstance()->levelCount, 0) << text;
    }
}

TEST_F(HostileLevelFileTest, ReloadingTheCatalogueKeepsItsMemory) {
    const std::string file = levelFile({cleanLevel(), cleanLevel(), cleanLevel()});
    LevelManager* catalogue = LevelManager::getInstance();
    catalogue->loadFromText(file, kOrigin);
    // Measured after the first load of this very file, so that later loads of the same text can be
    // compared with it exactly.
    const size_t once = catalogue->document.GetAllocator().Size();
    // The rapidjson pool frees nothing value by value. Reloading into it without clearing it would
    // add another copy of the file each time, and the size would grow over these 20 rounds.
    for (int i = 0; i < 20; ++i) {
        catalogue->loadFromText(file, kOrigin);
    }
    EXPECT_EQ(catalogue->document.GetAllocator().Size(), once);
}

// One value of a level, by its keys and indexes from the level object.
using KeyPath = std::vector<std::string>;

// A step made of digits counts as an array index, so an object key of digits alone could not be
// named in a path.
bool isIndex(const std::string& step) {
    return !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
}

// As the game names it ("targets"[1]."count", keys quoted) and as the linter does
// (targets[1].count).
std::string nameOf(const KeyPath& path, bool quoted) {
    std::string name;
    for (const std::string& step : path) {
        const std::string key = quoted ? "\"" + step + "\"" : step;
        // An index goes in brackets with no dot, and a key gets a dot unless it comes first. The
        // steps targets, 0, count give "targets"[0]."count" when quoted and targets[0].count when
        // not.
        name += isIndex(step) ? "[" + step + "]" : (name.empty() ? "" : ".") + key;
    }
    return name;
}

// Every key the game reads ("generateMoving" reads anything but true as false), the grids by
// their corners and middle.
const KeyPath kLevelValues[] = {
    {"Height"},
    {"Width"},
    {"cells"},
    {"cells", "0"},
    {"cells", "9"},
    {"cells", "0", "0"},
    {"cells", "4", "5"},
    {"cells", "9", "8"},
    {"candies"},
    {"candies", "0"},
    {"candies", "9"},
    {"candies", "0", "0"},
    {"candies", "4", "5"},
    {"candies", "9", "8"},
    {"moveortime"},
    {"movecount"},
    {"targets"},
    {"targets", "0"},
    {"targets", "3"},
    {"targets", "0", "target"},
    {"targets", "0", "count"},
    {"targets", "3", "count"},
    {"scores"},
    {"scores", "0"},
    {"scores", "2"},
    {"color"},
};

// Values of every other JSON type; one of the value's own type is skipped.
const char* const kWrongValues[] = {"\"7\"", "[7]", "{\"n\":7}", "true", "null", "7.5"};

// Splits rapidjson's single number type into 10 for 32-bit integers and 11 for other numbers, both
// outside its own type values of 0 to 6. This makes 7.5 a wrong value where an integer belongs.
int typeOf(const rapidjson::Value& value) {
    return value.IsNumber() ? (value.IsInt() ? 10 : 11) : value.GetType();
}

// The level file with level 2's value at `path` replaced by `wrong`; empty when `wrong` is of
// the value's own type.
std::string withWrongValue(const KeyPath& path, const char* wrong) {
    // The value is replaced in the parsed level and not in its text, so the file stays valid JSON
    // and only the type is wrong.
    rapidjson::Document level;
    level.Parse(cleanLevel().c_str());
    rapidjson::Value* value = &level;
    for (const std::string& step : path) {
        // rapidjson asserts that the key or index exists, so each path in the table must be
        // present in the clean level.
        value = isIndex(step) ? &(*value)[static_cast<rapidjson::SizeType>(std::stoi(step))]
                              : &(*value)[step.c_str()];
    }
    rapidjson::Document replacement;
    replacement.Parse(wrong);
    if (typeOf(replacement) == typeOf(*value)) {
        return "";
    }
    // A deep copy into the level's own allocator, so that the level does not depend on the memory
    // of the replacement document.
    value->CopyFrom(replacement, level.GetAllocator());
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    level.Accept(writer);
    return levelFile({cleanLevel(), text.GetString(), cleanLevel()});
}

TEST_F(HostileLevelFileTest, AValueOfTheWrongTypeLosesOnlyItsLevel) {
    // Counts the cases really run, so that a fault in the skipping cannot leave the test passing
    // with nothing tried. There are 26 paths with 6 values each, 156 pairs. The six values differ
    // in type, so at most one per path is skipped and at least 130 remain.
    int tried = 0;
    for (const KeyPath& path : kLevelValues) {
        for (const char* wrong : kWrongValues) {
            const std::string file = withWrongValue(path, wrong);
            if (file.empty()) {
                continue;
            }
            ++tried;
            const std::string what = nameOf(path, true) + " = " + wrong;
            // Loading stays silent and keeps all three levels. The wrong type comes to light only
            // when that level is built.
            EXPECT_EQ(load(file), "") << what;
            ASSERT_EQ(LevelManager::getInstance()->levelCount, 3) << what;
            bool built = false;
            const std::string said = build(2, &built);
            EXPECT_FALSE(built) << what;
            EXPECT_TRUE(isOneLine(said)) << what << ": " << said;
            // The message must begin with the file, the level's number and the quoted path to the
            // value.
            EXPECT_EQ(said.rfind(std::string("quenzel: ") + kOrigin +
                                     ": level 2 is not playable: " + nameOf(path, true),
                                 0),
                      0u)
                << what << ": " << said;
            // The levels on both sides must still build without a word.
            for (int other : {1, 3}) {
                EXPECT_EQ(build(other, &built), "") << what;
                EXPECT_TRUE(built) << what << ": level " << other;
            }

            const Lint result = lint(file);
            // Code 1 and not 2, because the file itself could be read and just one level in it is
            // bad.
            EXPECT_EQ(result.code, 1) << what << ": " << result.err;
            EXPECT_NE(result.out.find("level 2: " + nameOf(path, false) + ": "), std::string::npos)
                << what << ":\n"
                << result.out;
            // The clean neighbours must not appear in the findings at all.
            EXPECT_EQ(result.out.find("level 1:"), std::string::npos) << result.out;
            EXPECT_EQ(result.out.find("level 3:"), std::string::npos) << result.out;
        }
    }
    EXPECT_GT(tried, 100);
}

}  // namespace
