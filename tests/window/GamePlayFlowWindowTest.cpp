/*
 * Plays single levels in the real program with timed taps and judges each run by its report lines,
 * its screenshots and the progress it stores. play() starts a run and checks that it ended well;
 * hintedSwap() first asks the program for the swap it hints, so that no test has to know the
 * candies. The suite shares one level file, while each test has a data folder that SetUp empties.
 * A screenshot's time has to leave room for what the taps before it set going.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "support/GamePlayRun.h"
#include "support/LevelFileJson.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

// Level numbers, counted from 1 in the order levelFile() lists them; kTwoMoves is level 2, not a
// number of moves.
constexpr int kQuickWin = 1;
constexpr int kTwoMoves = 2;
constexpr int kLongLevel = 3;
constexpr int kEasyStars[3] = {1000, 2500, 4000};
// Gold for a first win with 0 to 3 stars.
constexpr int kStarGold[4] = {0, 1, 3, 6};
// The first settling takes one move, so two moves leave one swap.
constexpr int kMoves = 2;
// More reds than the one swap left after settling is expected to collect, so that level 2 ends in
// the lose dialog.
constexpr int kHopeless = 99;

// The quick win: three reds that only one swap lines up, refilled without red. Then one swap to
// lose with, and a long level with four goals.
std::string levelFile() {
    constexpr int fourColours = 0b1111;
    // The order fixes the level numbers: the two-move level has to follow the quick win, as the
    // next-level test ends on it.
    return "{\"levels\":[" + quickWinLevelJson(kMoves) + "," +
           levelJson(7, 7, {}, kMoves, {{kRed, kHopeless}}, kEasyStars, fourColours) + "," +
           levelJson(7, 7, {}, 30, {{kRed, 30}, {kYellow, 30}, {kBlue, 30}, {kGreen, 30}},
                     kEasyStars, fourColours) +
           "]}\n";
}

// Design points of the window's buttons and texts.
const qz::Vec2 kFirstBooster(72.f, 75.f);
const qz::Vec2 kThirdBooster(312.f, 75.f);
const qz::Vec2 kBoardMiddle(360.f, 600.f);
const qz::Vec2 kRetryButton(360.f, 360.f);
const qz::Vec2 kNextButton(360.f, 322.f);
const qz::Vec2 kWinStars[3] = {{240.f, 802.f}, {360.f, 817.f}, {480.f, 810.f}};
const qz::Vec2 kCoinPanel(360.f, 455.f);
const qz::Vec2 kDialogPaper(360.f, 700.f);
// The counts under four targets in the top bar.
const qz::Vec2 kTargetCounts[4] = {
    {267.f, 1065.f}, {326.f, 1065.f}, {384.f, 1065.f}, {442.f, 1065.f}};

// (255, 200, 60) passes, while white (255, 255, 255) fails on its blue.
bool isGold(const qz::Color4B& c) {
    return c.r > 200 && c.g > 150 && c.b < 150;
}

// Design points within `half` of `centre`, two units apart, whose colours differ.
int differingPoints(const Screenshot& a, const Screenshot& b, const qz::Vec2& centre,
                    const qz::Vec2& half) {
    int differing = 0;
    // Both ends are included: a `half` of 45 by 45 compares 46 x 46 = 2116 points, one of 16 by 10
    // compares 17 x 11 = 187.
    for (float x = centre.x - half.x; x <= centre.x + half.x; x += 2.f) {
        for (float y = centre.y - half.y; y <= centre.y + half.y; y += 2.f) {
            differing += sameColour(a.at(qz::Vec2(x, y)), b.at(qz::Vec2(x, y))) ? 0 : 1;
        }
    }
    return differing;
}

// The two-move level playing from its start, the first settling's move taken.
std::string playingTheTwoMoveLevelAfresh() {
    // Gives "level 2, moves 1, score 0, targets 99, playing, dialog none".
    return "level " + std::to_string(kTwoMoves) + ", moves " + std::to_string(kMoves - 1) +
           ", score 0, targets " + std::to_string(kHopeless) + ", playing, dialog none";
}

int sum(const std::vector<int>& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0);
}

class GamePlayFlowWindowTest : public ::testing::Test {
  protected:
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // first program starts.
    static void SetUpTestSuite() { std::ofstream(levels()) << levelFile(); }
    static std::string levels() { return ::testing::TempDir() + "flow_levels.json"; }

    // A progress store of its own for each test: a fresh one holds 3 of every booster.
    void SetUp() override {
        dataDir = ::testing::TempDir() + "flow_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder has the same name each time the suite runs, and the tests count on a fresh
        // stock and on the gold of a single win.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    std::string shot(const std::string& name) const { return dataDir + "/" + name + ".png"; }

    GamePlayRun play(int level, const std::string& arguments) const {
        GamePlayRun run = GamePlayRun::of(level, arguments, dataDir, levels());
        // Not ASSERT, which gtest allows only in functions returning void. Callers that read
        // front() or back() therefore assert first that the report is not empty.
        EXPECT_EQ(run.program.exitCode, 0) << run.program.err;
        EXPECT_FALSE(run.report.empty());
        return run;
    }
    // The swap the board hints at once the intro is over, as a drag, with the window then in
    // hintShot(level). The same candies every run give the same hint, so each level is run for it
    // once.
    std::string hintedSwap(int level) const {
        // Kept for later tests of the same process. A failed run leaves an empty hint here, which
        // is not asked for again and fails the check below.
        static std::map<int, std::string> hints;
        if (hints.count(level) == 0) {
            hints[level] =
                play(level, "--screenshot '" + hintShot(level) + "' --after 2.5").firstHint();
        }
        EXPECT_FALSE(hints[level].empty());
        // The drag comes at the moment of the hint picture. The trailing space lets further
        // options be appended directly.
        return "--touch '" + hints[level] + "@2.5' ";
    }
    // Outside the tests' data folders, because a test that finds its hint in the map still needs
    // the picture an earlier test made.
    static std::string hintShot(int level) {
        return ::testing::TempDir() + "flow_hint_" + std::to_string(level) + ".png";
    }
    // A new start of the program on the same folder, so it shows what was stored and not what a
    // running game remembers.
    std::string listLevels() const {
        return ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --data-dir '" + dataDir +
                              "' --levels '" + levels() + "' --list-levels")
            .out;
    }

    std::string dataDir;
};

// Everything follows from the score in the last report line: the stars from the score, the gold
// from the stars. The dialog and the store must both agree with it.
TEST_F(GamePlayFlowWindowTest, TheWinDialogShowsTheStarsTheScoreAndTheGoldOfTheTable) {
    const GamePlayRun run =
        play(kQuickWin, hintedSwap(kQuickWin) + "--screenshot '" + shot("win") + "' --after 10.5");
    ASSERT_FALSE(run.report.empty());
    const std::string& last = run.report.back();
    ASSERT_NE(last.find("dialog win"), std::string::npos) << run.program.out;
    const int score = reportField(last, "score");
    const int stars =
        static_cast<int>(std::count_if(std::begin(kQuickWinStars), std::end(kQuickWinStars),
                                       [score](int needed) { return score >= needed; }));
    // With exactly two stars the loop below meets both outcomes: gold at the first two points,
    // none at the third.
    ASSERT_EQ(stars, 2) << "the level's star scores no longer give two stars for " << score;
    Screenshot dialog;
    ASSERT_TRUE(dialog.load(shot("win")));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(isGold(dialog.at(kWinStars[i])), i < stars) << "star " << i + 1;
    }
    EXPECT_FALSE(sameColour(dialog.at(kCoinPanel), dialog.at(kDialogPaper)))
        << "the coin panel is not shown";
    // What the dialog showed is what the progress store now holds.
    const std::string progress = listLevels();
    // Two stars look for "gold 3" with the line's end, so that 30 gold would not match.
    EXPECT_NE(progress.find("gold " + std::to_string(kStarGold[stars]) + "\n"), std::string::npos)
        << progress;
    EXPECT_NE(progress.find("best " + std::to_string(score) + ", stars " + std::to_string(stars)),
              std::string::npos)
        << progress;
}

TEST_F(GamePlayFlowWindowTest, TheLoseDialogsRetryStartsTheLevelAgain) {
    // The swap at 2.5 uses up the last move, the tap at 5 needs the lose dialog to be up, and by
    // 8.5 the restarted level must have settled.
    const GamePlayRun run =
        play(kTwoMoves, hintedSwap(kTwoMoves) + touchOption(kRetryButton, 5.f) + "--screenshot '" +
                            shot("retried") + "' --after 8.5");
    const auto lost = std::find_if(run.report.begin(), run.report.end(), [](const std::string& l) {
        return l.find("dialog lose") != std::string::npos;
    });
    ASSERT_NE(lost, run.report.end()) << run.program.out;
    EXPECT_EQ(reportField(*lost, "moves"), 0);
    // A score above 0 here makes the 0 looked for below proof of a reset.
    EXPECT_GT(reportField(*lost, "score"), 0);
    // Searches from the lost line on, as the level's first start could match too. It looks for 2
    // moves, before settling takes one; the last line then shows 1.
    const auto again = std::find_if(lost, run.report.end(), [](const std::string& l) {
        return reportField(l, "moves") == kMoves && reportField(l, "score") == 0;
    });
    ASSERT_NE(again, run.report.end()) << run.program.out;
    EXPECT_EQ(reportTargets(*again), std::vector<int>{kHopeless});
    EXPECT_NE(run.report.back().find(playingTheTwoMoveLevelAfresh()), std::string::npos)
        << run.program.out;
}

TEST_F(GamePlayFlowWindowTest, NextLevelOnTheWinDialogPlaysTheNextLevel) {
    const GamePlayRun run =
        play(kQuickWin, hintedSwap(kQuickWin) + touchOption(kNextButton, 10.5f) + "--screenshot '" +
                            shot("next") + "' --after 14");
    const auto won = std::find_if(run.report.begin(), run.report.end(), [](const std::string& l) {
        return l.find("dialog win") != std::string::npos;
    });
    ASSERT_NE(won, run.report.end()) << run.program.out;
    EXPECT_NE(won->find("level 1,"), std::string::npos);
    // Level 2 follows the quick win, so the last line is the same one that a retry ends on.
    EXPECT_NE(run.report.back().find(playingTheTwoMoveLevelAfresh()), std::string::npos)
        << run.program.out;
}

TEST_F(GamePlayFlowWindowTest, ABoosterWithStockArmsAndClears) {
    // Both runs are pictured at 3.2 seconds, so that the tap is the only difference between them.
    const GamePlayRun idle = play(kLongLevel, "--screenshot '" + shot("idle") + "' --after 3.2");
    const GamePlayRun armed = play(kLongLevel, touchOption(kFirstBooster, 2.5f) + "--screenshot '" +
                                                   shot("armed") + "' --after 3.2");
    Screenshot before;
    Screenshot glowing;
    ASSERT_TRUE(before.load(shot("idle")));
    ASSERT_TRUE(glowing.load(shot("armed")));
    const qz::Vec2 button(45.f, 45.f);
    // The glow must change more than 10 of the 2116 points, and the third button not a single one.
    EXPECT_GT(differingPoints(before, glowing, kFirstBooster, button), 10) << "no glow when armed";
    EXPECT_EQ(differingPoints(before, glowing, kThirdBooster, button), 0);
    ASSERT_FALSE(armed.report.empty());
    EXPECT_EQ(armed.report.back(), idle.report.back()) << "arming changed the play";

    // The first tap arms the booster; the second picks the place on the board.
    const GamePlayRun used =
        play(kLongLevel, touchOption(kFirstBooster, 2.5f) + touchOption(kBoardMiddle, 3.f) +
                             "--screenshot '" + shot("used") + "' --after 5");
    ASSERT_FALSE(used.report.empty());
    const std::string& start = armed.report.back();
    const std::string& end = used.report.back();
    // The row goes without a move taken.
    EXPECT_EQ(reportField(end, "moves"), reportField(start, "moves")) << used.program.out;
    EXPECT_GT(reportField(end, "score"), 0) << used.program.out;
    // Summed over the goals, 120 at the start, because the colours in the cleared row are not
    // known here.
    EXPECT_LT(sum(reportTargets(end)), sum(reportTargets(start))) << used.program.out;
    Screenshot after;
    ASSERT_TRUE(after.load(shot("used")));
    const qz::Vec2 count(108.f, 37.f);
    EXPECT_GT(differingPoints(before, after, count, qz::Vec2(12.f, 12.f)), 0)
        << "the booster's count did not change";
}

TEST_F(GamePlayFlowWindowTest, ABoosterWithoutStockOpensThePurchaseDialog) {
    // Has to come before both runs, so that they start with none of the first booster.
    storeBoosterStock(dataDir, levels(), "0,3,3,3,3");
    play(kLongLevel, "--screenshot '" + shot("idle") + "' --after 3.5");
    const GamePlayRun run = play(kLongLevel, touchOption(kFirstBooster, 2.5f) + "--screenshot '" +
                                                 shot("purchase") + "' --after 3.5");
    ASSERT_FALSE(run.report.empty());
    EXPECT_NE(run.report.back().find("dialog booster purchase"), std::string::npos)
        << run.program.out;
    Screenshot open;
    Screenshot board;
    ASSERT_TRUE(open.load(shot("purchase")));
    ASSERT_TRUE(board.load(shot("idle")));
    EXPECT_FALSE(sameColour(open.at(kBoardMiddle), board.at(kBoardMiddle)));
}

TEST_F(GamePlayFlowWindowTest, ATargetsCountFallsWhenItsCandyLandsInTheTopBar) {
    // Called before the load below, because it makes sure that the hint picture exists: the board
    // just before the drag.
    const std::string swap = hintedSwap(kLongLevel);
    Screenshot before;
    ASSERT_TRUE(before.load(hintShot(kLongLevel)));
    const GamePlayRun run =
        play(kLongLevel, swap + "--screenshot '" + shot("landed") + "' --after 4.5");
    ASSERT_FALSE(run.report.empty());
    const std::vector<int> atStart = reportTargets(run.report.front());
    const auto scored =
        std::find_if(run.report.begin(), run.report.end(),
                     [](const std::string& l) { return reportField(l, "score") > 0; });
    ASSERT_NE(scored, run.report.end()) << run.program.out;
    // The matched candies are still on their way when the score rises.
    EXPECT_EQ(reportTargets(*scored), atStart) << run.program.out;
    const std::vector<int> landed = reportTargets(run.report.back());
    ASSERT_EQ(landed.size(), atStart.size());
    Screenshot after;
    ASSERT_TRUE(after.load(shot("landed")));
    int fallen = 0;
    for (size_t i = 0; i < landed.size(); ++i) {
        EXPECT_LE(landed[i], atStart[i]);
        // Picture and report have to agree both ways: a count that fell looks different, and one
        // that did not looks the same at every point compared.
        const bool fell = landed[i] < atStart[i];
        fallen += fell ? 1 : 0;
        EXPECT_EQ(differingPoints(before, after, kTargetCounts[i], qz::Vec2(16.f, 10.f)) > 0, fell)
            << "target " << i + 1 << ": " << run.program.out;
    }
    // Without this the test would also pass if no target had moved.
    EXPECT_GT(fallen, 0) << run.program.out;
}

TEST_F(GamePlayFlowWindowTest, ALevelFileThatCannotBeReadIsRefused) {
    const std::string missing = dataDir + "/no_such_levels.json";
    // Run directly, since play() expects exit code 0 and a report.
    const ProgramRun run = ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --data-dir '" +
                                          dataDir + "' --levels '" + missing + "' --level 1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No such file"), std::string::npos) << run.err;
}

}  // namespace
