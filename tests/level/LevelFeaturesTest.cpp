// The line the entry dialog gives a level: the campaign teaches each feature on the level that
// first brings it, and says nothing on a level that brings nothing new.
#include "level/LevelFeatures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "level/Level.h"
#include "level/LevelManager.h"

namespace {

// Loads the shipped campaign into the LevelManager singleton before a test and destroys it
// afterwards, so nothing loaded here carries over into tests that build their own catalogue.
class LevelFeaturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ifstream in(QZ_RESOURCE_DIR "/levels/levels.json");
        std::stringstream text;
        text << in.rdbuf();
        LevelManager::getInstance()->loadFromText(text.str(), "the campaign");
        // The table below reaches level 30. A campaign file that failed to open gives empty text,
        // and this fatal check then stops the test before its body runs.
        ASSERT_GE(LevelManager::getInstance()->levelCount, 30);
    }
    void TearDown() override { LevelManager::destroyInstance(); }

    static std::string tipOf(int number) {
        // getLevel counts from zero while the tips are listed by level number, so level 1 is index
        // 0. The pointer it returns belongs to the caller, hence the unique_ptr.
        const std::unique_ptr<Level> level(LevelManager::getInstance()->getLevel(number - 1));
        // ASSERT macros need a function returning void, so a missing level is recorded here and an
        // empty tip returned.
        EXPECT_NE(level, nullptr) << "level " << number;
        return level != nullptr ? LevelFeatures::tipFor(*level, *LevelManager::getInstance()) : "";
    }
};

TEST_F(LevelFeaturesTest, EachFeatureIsTaughtOnTheLevelThatBringsItFirst) {
    // An empty string means the level must give no tip at all.
    const std::pair<int, const char*> cases[] = {
        {1, "Match candies to collect them"},
        {2, ""},
        {3, "Match 4 in a row for a striped candy"},
        {4, "Match in an L or a T for a bomb"},
        {5, "Swap the colour bomb with a candy"},
        {6, "Match on the paper to clear it"},
        {7, "Match on the ice to clear it"},
        {8, "Match locked candies to free them"},
        {9, ""},
        {11, "Clear the chocolate before it spreads"},
        {13, "Match beside the cakes to eat them"},
        {14, "Clear the bombs before they go off"},
        {15, "Bring the ingredients down"},
        {18, "Clear the pigs before they climb out"},
        {19, "Match beside the moving cakes"},
        {23, "Candies pass through the portals"},
        {25, "Meet the goals before time runs out"},
        {26, ""},
        {30, ""},
    };
    for (const auto& [number, tip] : cases) {
        EXPECT_EQ(tipOf(number), tip) << "level " << number;
    }
}

}  // namespace
