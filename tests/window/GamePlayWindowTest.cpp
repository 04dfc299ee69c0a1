#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

// Level 1 of the game's own level file, the same candies every run.
std::string playLevelOne(const std::string& arguments) {
    return std::string("'") + QZ_PROGRAM + "' --data-dir '" + ::testing::TempDir() +
           "' --no-ads --level 1 --seed 3 --report-play " + arguments;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The value after "key " in a report line, -1 when absent.
int field(const std::string& line, const std::string& key) {
    const size_t at = line.find(key + " ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 1));
}

// The hinted swap of the first report line that has one, as "X,Y>X2,Y2"; "" when none.
std::string firstHint(const std::vector<std::string>& report) {
    for (const std::string& line : report) {
        const size_t at = line.find("hint ");
        if (at != std::string::npos) {
            return line.substr(at + 5);
        }
    }
    return "";
}

class GamePlayWindowTest : public ::testing::Test {
  protected:
    // The first run finds the move the board hints at once the intro is over.
    std::string hintedSwap() {
        const ProgramRun run = ProgramRun::of(
            playLevelOne("--screenshot '" + ::testing::TempDir() + "intro.png' --after 3"));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return firstHint(lines(run.out));
    }
};

TEST_F(GamePlayWindowTest, AfterTheIntroTheBoardTakesASwapAndTheMovesFallByOne) {
    const std::string swap = hintedSwap();
    ASSERT_FALSE(swap.empty());
    const std::string shot = ::testing::TempDir() + "swapped.png";
    const ProgramRun run = ProgramRun::of(
        playLevelOne("--touch '" + swap + "@2.5' --screenshot '" + shot + "' --after 6"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> report = lines(run.out);
    ASSERT_FALSE(report.empty());
    // Paused through the intro, then playing with the first settling's move taken.
    EXPECT_NE(report.front().find("paused"), std::string::npos) << run.out;
    const int movesAtStart = field(report.front(), "moves");
    int lowest = movesAtStart;
    bool scored = false;
    for (const std::string& line : report) {
        lowest = std::min(lowest, field(line, "moves"));
        scored = scored || field(line, "score") > 0;
    }
    EXPECT_EQ(lowest, movesAtStart - 2) << run.out;
    EXPECT_TRUE(scored) << run.out;
    EXPECT_NE(report.back().find("playing, dialog none"), std::string::npos) << run.out;
    Screenshot picture;
    ASSERT_TRUE(picture.load(shot));
}

TEST_F(GamePlayWindowTest, TheBackKeyPausesWithThePauseDialog) {
    const std::string playing = ::testing::TempDir() + "playing.png";
    const std::string paused = ::testing::TempDir() + "paused.png";
    const ProgramRun before =
        ProgramRun::of(playLevelOne("--screenshot '" + playing + "' --after 3.5"));
    ASSERT_EQ(before.exitCode, 0) << before.err;
    const ProgramRun run =
        ProgramRun::of(playLevelOne("--back-key 3 --screenshot '" + paused + "' --after 3.5"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> report = lines(run.out);
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.back().find("paused, dialog pause"), std::string::npos) << run.out;
    Screenshot open;
    Screenshot closed;
    ASSERT_TRUE(open.load(paused));
    ASSERT_TRUE(closed.load(playing));
    // The dialog's panel lies over the middle of the board.
    const qz::Vec2 middle(360.f, 600.f);
    EXPECT_FALSE(sameColour(open.at(middle), closed.at(middle)));
}

}  // namespace
