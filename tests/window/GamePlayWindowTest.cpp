/*
 * Starts the real program on its first level without handing it a level file, and checks a swap
 * and the back key through the report and screenshots. The swap is not fixed in the test: one run
 * asks the board for its hint and a second run drags along it. That works only while both runs
 * deal the same candies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/GamePlayRun.h"
#include "support/Screenshot.h"

namespace {

// Level 1 of the game's own level file.
class GamePlayWindowTest : public ::testing::Test {
  protected:
    // The first run finds the move the board hints at once the intro is over.
    std::string hintedSwap() {
        // Runs half a second past the time at which the swap is later sent, so the hint has been
        // reported by then.
        const GamePlayRun run =
            GamePlayRun::of(1, "--screenshot '" + ::testing::TempDir() + "intro.png' --after 3");
        EXPECT_EQ(run.program.exitCode, 0) << run.program.err;
        return run.firstHint();
    }
};

TEST_F(GamePlayWindowTest, AfterTheIntroTheBoardTakesASwapAndTheMovesFallByOne) {
    const std::string swap = hintedSwap();
    ASSERT_FALSE(swap.empty());
    const std::string shot = ::testing::TempDir() + "swapped.png";
    const GamePlayRun run =
        GamePlayRun::of(1, "--touch '" + swap + "@2.5' --screenshot '" + shot + "' --after 6");
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    const std::vector<std::string>& report = run.report;
    ASSERT_FALSE(report.empty());
    // Paused through the intro, then playing with the first settling's move taken.
    EXPECT_NE(report.front().find("paused"), std::string::npos) << run.program.out;
    // Taken from the first line, while the intro still holds the play, so no move has been used
    // yet.
    const int movesAtStart = reportField(report.front(), "moves");
    int lowest = movesAtStart;
    bool scored = false;
    for (const std::string& line : report) {
        lowest = std::min(lowest, reportField(line, "moves"));
        scored = scored || reportField(line, "score") > 0;
    }
    // One move goes to the first settling and one to the swap: a start of 20 must get down to 18.
    // Had the board not taken the swap, the lowest would stay at 19.
    EXPECT_EQ(lowest, movesAtStart - 2) << run.program.out;
    EXPECT_TRUE(scored) << run.program.out;
    EXPECT_NE(report.back().find("playing, dialog none"), std::string::npos) << run.program.out;
    Screenshot picture;
    ASSERT_TRUE(picture.load(shot));
}

TEST_F(GamePlayWindowTest, TheBackKeyPausesWithThePauseDialog) {
    const std::string playing = ::testing::TempDir() + "playing.png";
    const std::string paused = ::testing::TempDir() + "paused.png";
    // The picture without the key is taken at the same 3.5 seconds, which leaves the pause dialog
    // as the expected difference.
    const GamePlayRun before = GamePlayRun::of(1, "--screenshot '" + playing + "' --after 3.5");
    ASSERT_EQ(before.program.exitCode, 0) << before.program.err;
    const GamePlayRun run =
        GamePlayRun::of(1, "--back-key 3 --screenshot '" + paused + "' --after 3.5");
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    const std::vector<std::string>& report = run.report;
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.back().find("paused, dialog pause"), std::string::npos) << run.program.out;
    Screenshot open;
    Screenshot closed;
    ASSERT_TRUE(open.load(paused));
    ASSERT_TRUE(closed.load(playing));
    // The dialog's panel lies over the middle of the board.
    const qz::Vec2 middle(360.f, 600.f);
    EXPECT_FALSE(sameColour(open.at(middle), closed.at(middle)));
}

}  // namespace
