/*
 * Checks how a JSON level file becomes a catalogue of playable levels, and how a single level's
 * JSON is validated. The LevelManagerTest cases write a file into a temporary store and then ask
 * the LevelManager singleton for it; because the file is read when the singleton is built, a test
 * that changes the file or the stored progress must call destroyInstance before the next
 * getInstance. The LevelFile cases skip the catalogue and call Level::init or TestLevel::build
 * directly. Two numberings meet here: getLevel takes an index from zero, setCurrentLevel a level
 * number from one.
 */
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "level/LevelManager.h"
#include "support/TempStore.h"
#include "support/TestLevel.h"

namespace {
// The move count doubles as a tag: once levels are read back, it tells which entry of the file a
// Level came from.
std::string levelWithMoves(int moves) {
    TestLevel given;
    given.moves = moves;
    given.targets = {{1, 20}};
    return given.json();
}

class LevelManagerTest : public TempStoreTest {
  protected:
    void writeThreeLevels() {
        // Entry i carries 11 + i moves, so a level returned for the wrong index shows up as a
        // wrong move count.
        writeLevelFile(levelFile({levelWithMoves(11), levelWithMoves(12), levelWithMoves(13)}));
    }
};
}  // namespace

TEST_F(LevelManagerTest, BuildsEachLevelByIndex) {
    writeThreeLevels();
    LevelManager* catalogue = LevelManager::getInstance();
    EXPECT_EQ(catalogue->levelCount, 3);
    for (int index = 0; index < 3; ++index) {
        std::unique_ptr<Level> level(catalogue->getLevel(index));
        ASSERT_TRUE(level);
        EXPECT_EQ(level->number, index + 1);
        EXPECT_EQ(level->moveCount, 11 + index);
    }
    // With three levels the valid indexes are 0 to 2; the first value past the end and a negative
    // one must both give null.
    EXPECT_EQ(catalogue->getLevel(3), nullptr);
    EXPECT_EQ(catalogue->getLevel(-1), nullptr);
}

TEST_F(LevelManagerTest, CurrentLevelFollowsTheTopLevel) {
    writeThreeLevels();
    ASSERT_TRUE(LevelManager::getInstance()->currentLevel);
    EXPECT_EQ(LevelManager::getInstance()->currentLevel->number, 1);

    // Four is one past the last of the three levels, the state in which all of them are won. The
    // singleton has to be rebuilt for the new top level to take effect, and there is then no level
    // to make current.
    GameData::getInstance()->topLevel = 4;
    LevelManager::destroyInstance();
    EXPECT_EQ(LevelManager::getInstance()->currentLevel, nullptr);
}

TEST_F(LevelManagerTest, AStoredTopLevelPastTheFileIsHeldToOnePastItsLastLevel) {
    writeThreeLevels();
    GameData::getInstance()->topLevel = 2147483647;
    // Called just for its construction, which writes the held value back into GameData: three
    // levels give 3 + 1 = 4.
    LevelManager::getInstance();
    // What the map and the level list show: every level of this file won, nothing beyond.
    EXPECT_EQ(GameData::getInstance()->topLevel, 4);
}

TEST_F(LevelManagerTest, ChoosingLevels) {
    writeThreeLevels();
    LevelManager* catalogue = LevelManager::getInstance();

    ASSERT_TRUE(catalogue->setCurrentLevel(2));
    Level* second = catalogue->currentLevel;
    second->addScore(300);
    // Choosing the level that is already current keeps the same object, so pointers to it stay
    // valid, but resets its progress: the 300 points are gone.
    ASSERT_TRUE(catalogue->setCurrentLevel(2));
    EXPECT_EQ(catalogue->currentLevel, second);
    EXPECT_EQ(second->score, 0);

    ASSERT_TRUE(catalogue->setCurrentLevel(3));
    EXPECT_EQ(catalogue->currentLevel->number, 3);
    // At the last level there is nothing to move on to; the call reports false and leaves level 3
    // current.
    EXPECT_FALSE(catalogue->gotoNextLevel());
    EXPECT_EQ(catalogue->currentLevel->number, 3);

    // A failed choice clears the current level instead of keeping level 3, so the gotoNextLevel
    // that follows has no level to start from and fails too.
    EXPECT_FALSE(catalogue->setCurrentLevel(5));
    EXPECT_EQ(catalogue->currentLevel, nullptr);
    EXPECT_FALSE(catalogue->gotoNextLevel());

    ASSERT_TRUE(catalogue->setCurrentLevel(1));
    ASSERT_TRUE(catalogue->gotoNextLevel());
    EXPECT_EQ(catalogue->currentLevel->number, 2);
}

TEST_F(LevelManagerTest, UnreadableFilesGiveAnEmptyCatalogue) {
    // In order: no text, JSON cut short, a root that is not an object, no "levels" key, "levels"
    // that is not an array, and a number too large for a double, which makes the parser reject the
    // whole text.
    const char* files[] = {"",
                           "{\"levels\": [",
                           "[1, 2]",
                           "{\"other\": []}",
                           "{\"levels\": 4}",
                           "{\"levels\": [1e99999999999]}"};
    for (const char* text : files) {
        writeLevelFile(text);
        LevelManager::destroyInstance();
        LevelManager* catalogue = LevelManager::getInstance();
        EXPECT_EQ(catalogue->levelCount, 0) << text;
        EXPECT_EQ(catalogue->currentLevel, nullptr) << text;
        EXPECT_FALSE(catalogue->setCurrentLevel(1)) << text;
    }
}

TEST_F(LevelManagerTest, MissingFileGivesAnEmptyCatalogue) {
    // No file is written in this test, so the catalogue is built from a store without one.
    EXPECT_EQ(LevelManager::getInstance()->levelCount, 0);
    EXPECT_EQ(LevelManager::getInstance()->getLevel(0), nullptr);
}

TEST_F(LevelManagerTest, AnInvalidLevelLeavesTheOthersPlayable) {
    std::string broken = levelWithMoves(5);
    // Thirteen is the length of the text "movecount":5 with its quotes. The result is still valid
    // JSON, but the move count is no longer an integer, so this level alone is refused.
    broken.replace(broken.find("\"movecount\":5"), 13, "\"movecount\":5.5");
    writeLevelFile(levelFile({levelWithMoves(3), broken, "{}", levelWithMoves(9)}));
    LevelManager* catalogue = LevelManager::getInstance();
    // Refused entries still count. That keeps the numbering of the file: the last level stays
    // number 4 at index 3, although two entries before it cannot be built.
    EXPECT_EQ(catalogue->levelCount, 4);
    EXPECT_EQ(catalogue->getLevel(1), nullptr);
    EXPECT_EQ(catalogue->getLevel(2), nullptr);
    std::unique_ptr<Level> last(catalogue->getLevel(3));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->moveCount, 9);
    EXPECT_FALSE(catalogue->setCurrentLevel(2));
    EXPECT_TRUE(catalogue->setCurrentLevel(4));
}

TEST(LevelFile, InvalidLevelsNameTheKey) {
    struct Case {
        const char* from;
        const char* to;
        const char* key;
    };
    // Each row makes one edit to the default level's JSON and names the text the error must
    // contain. The edits cover renamed keys, wrong types, short arrays and values out of range;
    // 6e1 equals 60 but is parsed as a double, and 4294967296 is 2 to the power 32, too large for
    // a 32-bit integer.
    const Case cases[] = {
        {"\"cells\":", "\"cellz\":", "\"cells\" is missing"},
        {"\"candies\":", "\"candy\":", "\"candies\" is missing"},
        {"\"targets\":[{", "\"targets\":[4,{", "\"targets\"[0]"},
        {"\"scores\":[100,200,300]", "\"scores\":[100,200]", "\"scores\""},
        {"\"Height\":3", "\"Height\":\"3\"", "\"Height\""},
        {"\"Height\":3", "\"Height\":11", "\"Height\""},
        {"\"Width\":3", "\"Width\":0", "\"Width\""},
        {"\"color\":63", "\"color\":6e1", "\"color\""},
        {"\"movecount\":10", "\"movecount\":4294967296", "\"movecount\""},
        {"\"cells\":[[0,", "\"cells\":[[-1,", "\"cells\"[0][0]"},
        {"\"candies\":[[0,0,0,0,0,0,0,0,0]", "\"candies\":[[0,0,0]", "\"candies\"[0]"},
    };
    for (const Case& c : cases) {
        std::string text = TestLevel().json();
        size_t at = text.find(c.from);
        // If the default JSON of TestLevel changes its spelling, the edit would silently miss;
        // this check reports the text that was not found.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::strlen(c.from), c.to);
        rapidjson::Document document;
        document.Parse(text.c_str());
        // The edited text must still parse, so that the refusal below comes from Level::init and
        // not from broken JSON.
        ASSERT_FALSE(document.HasParseError()) << text;
        Level level;
        std::string problem;
        EXPECT_FALSE(level.init(1, document, &problem)) << c.to;
        EXPECT_NE(problem.find(c.key), std::string::npos) << problem;
    }
}

TEST(LevelFile, KeysAndDefaults) {
    TestLevel given;
    given.timeLimited = true;
    given.moves = 90;
    given.targets = {{1, 5}, {2, 0}, {71, 4}, {88, 7}};
    given.generateMoving = "1";
    auto level = given.build();
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->isMoveLimited);
    EXPECT_EQ(level->moveCount, 90);
    EXPECT_FALSE(level->generateMoving);  // only the literal true counts
    // Of the four goals, the one with count 0 and the one with id 71 are dropped. The rest close
    // up in their original order, so id 88 moves from index 3 to index 1.
    ASSERT_EQ(level->targetCount, 2);
    EXPECT_EQ(level->initialTargets[0].id, 1);
    EXPECT_EQ(level->initialTargets[0].count, 5);
    EXPECT_EQ(level->initialTargets[1].id, 88);
    EXPECT_EQ(level->initialTargets[1].count, 7);

    // Optional keys may be left out.
    rapidjson::Document document;
    std::string minimal = TestLevel().json();
    // The leading comma is erased along with the key, which keeps the remaining JSON valid. A key
    // that is not found makes erase throw, because the position is then npos.
    for (const char* key : {",\"moveortime\":0", ",\"color\":63", ",\"generateMoving\":false"}) {
        minimal.erase(minimal.find(key), std::strlen(key));
    }
    document.Parse(minimal.c_str());
    Level bare;
    ASSERT_TRUE(bare.init(7, document));
    EXPECT_EQ(bare.number, 7);
    EXPECT_TRUE(bare.isMoveLimited);
    EXPECT_EQ(bare.colorCount, 0);
    EXPECT_FALSE(bare.generateMoving);
}

// The catalogue refuses what the linter reports as errors, with the linter's words, once.
TEST_F(LevelManagerTest, RefusesLevelsNobodyCanPlayOrWinAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::function<void(TestLevel&)> change;
        const char* problem;
    };
    // Every change leaves a level that can be read but not played or won, and breaks it in one way
    // on top of a goal of 20.
    const Case cases[] = {
        {"one colour", [](TestLevel& l) { l.colorBits = 1; }, "color: the level has 1 colours"},
        {"only holes",
         [](TestLevel& l) {
             l.cells = {{2, 1, 2}, {1, 2, 1}, {2, 1, 2}};
         },
         "cells: every cell in use is a hole"},
        {"one cell", [](TestLevel& l) { l.height = l.width = 1; },
         "cells: no three playable cells stand in a line"},
        {"goal beyond the budget",
         [](TestLevel& l) {
             l.targets = {{1, 2147483647}};
         },
         "targets: goal 1 x 2147483647 can never be met"},
        {"no goal", [](TestLevel& l) { l.targets = {}; }, "targets: the level has no goal"},
        {"no moves", [](TestLevel& l) { l.moves = 0; }, "movecount: 0 gives the player no limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLevel broken;
        broken.targets = {{1, 20}};
        c.change(broken);
        // A good level comes first, so the broken one is number 2 for setCurrentLevel and index 1
        // for getLevel.
        writeLevelFile(levelFile({levelWithMoves(10), broken.json()}));
        LevelManager::destroyInstance();
        LevelManager* catalogue = LevelManager::getInstance();
        ::testing::internal::CaptureStderr();
        // Capture begins after the catalogue is built, so the message has to come from these two
        // requests. Both are refused, but together they may print the line just once.
        EXPECT_FALSE(catalogue->setCurrentLevel(2));
        EXPECT_EQ(catalogue->getLevel(1), nullptr);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string line = std::string("level 2 is not playable: ") + c.problem;
        const size_t first = said.find(line);
        EXPECT_NE(first, std::string::npos) << said;
        // Searching from one past the first match finds a repeat. Had there been no match, npos +
        // 1 wraps to 0 and the search simply fails again, so only the check above reports it.
        EXPECT_EQ(said.find(line, first + 1), std::string::npos) << "said twice:\n" << said;
    }
}

TEST_F(LevelManagerTest, ABudgetBeyondUseIsReadAsTheLargestOneTheGameGives) {
    struct Case {
        bool timed;
        int moves;
        int read;
    };
    // Moves are capped at 999 and seconds at 3600. The other two rows show that a value at the cap
    // or below it passes unchanged.
    for (const Case& c : {Case{false, 2147483647, 999}, Case{true, 2147483647, 3600},
                          Case{false, 999, 999}, Case{true, 175, 175}}) {
        TestLevel given;
        given.targets = {{1, 20}};
        given.timeLimited = c.timed;
        given.moves = c.moves;
        writeLevelFile(levelFile({given.json()}));
        LevelManager::destroyInstance();
        std::unique_ptr<Level> level(LevelManager::getInstance()->getLevel(0));
        ASSERT_TRUE(level) << c.moves;
        EXPECT_EQ(level->moveCount, c.read);
        EXPECT_EQ(level->movesLeft, c.read);
    }
}
