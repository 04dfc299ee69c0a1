#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GamePlayRun.h"
#include "support/LevelFileJson.h"
#include "support/ProgramRun.h"

namespace {

constexpr int kQuickWin = 1;
constexpr int kQuickLoss = 2;
constexpr int kTimed = 3;
constexpr int kEasyStars[3] = {1000, 2500, 4000};
constexpr int kTimedSeconds = 60;
// The quick win's score gives two stars, and a first win with two stars pays 3.
constexpr int kQuickWinStars = 2;
constexpr int kTwoStarGold = 3;
// A run that no longer ends by itself is stopped after this long and fails.
constexpr int kRunLimitSeconds = 90;

// The quick win and the quick loss, and a long timed level.
std::string levelFile() {
    std::string timed = levelJson(7, 7, {}, kTimedSeconds, {{kRed, 99}}, kEasyStars, 0b1111);
    const std::string moves = "\"moveortime\":0";
    timed.replace(timed.find(moves), moves.size(), "\"moveortime\":1");
    return "{\"levels\":[" + quickWinLevelJson(2) + "," + quickLossLevelJson() + "," + timed +
           "]}\n";
}

// Design points of the pause dialog's home button and of the first booster.
const char* const kHomeButton = "360,620";
const char* const kFirstBooster = "72,75";

std::string touch(const char* point, float seconds) {
    return std::string("--touch ") + point + "@" + std::to_string(seconds) + " ";
}

std::string backKey(float seconds) {
    return "--back-key " + std::to_string(seconds) + " ";
}

bool shows(const std::string& line, const std::string& what) {
    return line.find(what) != std::string::npos;
}

class GameEndWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { std::ofstream(levels()) << levelFile(); }
    static std::string levels() { return ::testing::TempDir() + "end_levels.json"; }

    void SetUp() override {
        dataDir = ::testing::TempDir() + "end_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }

    // One level played until the program ends by itself, as GamePlayRun plays it.
    struct Ended {
        ProgramRun program;
        std::vector<std::string> report;
    };
    Ended playToTheEnd(int level, const std::string& arguments) const {
        Ended run;
        run.program = ProgramRun::of("timeout " + std::to_string(kRunLimitSeconds) + " '" +
                                     QZ_PROGRAM + "' --data-dir '" + dataDir + "' --levels '" +
                                     levels() + "' --no-ads --level " + std::to_string(level) +
                                     " --seed 3 --report-play " + arguments);
        run.report = ProgramRun::linesOf(run.program.out);
        return run;
    }
    // The swap the board hints at once the intro is over, as a drag at 2.5 s.
    std::string hintedSwap(int level) const {
        const std::string hint =
            GamePlayRun::of(level, "--screenshot '" + dataDir + "/hint.png' --after 2.5", dataDir,
                            levels())
                .firstHint();
        EXPECT_FALSE(hint.empty());
        return "--touch '" + hint + "@2.5' ";
    }
    std::string listLevels() const {
        return ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --data-dir '" + dataDir +
                              "' --levels '" + levels() + "' --list-levels")
            .out;
    }

    std::string dataDir;
};

TEST_F(GameEndWindowTest, LeavingTheLevelEndsASingleLevelRun) {
    struct Case {
        const char* how;
        int level;
        std::string input;
        const char* dialogLeft;
    };
    const Case cases[] = {
        {"the win dialog's back key", kQuickWin, hintedSwap(kQuickWin) + backKey(12.f),
         "dialog win"},
        {"the lose dialog's back key", kQuickLoss, hintedSwap(kQuickLoss) + backKey(8.f),
         "dialog lose"},
        {"home in the pause dialog", kTimed, backKey(3.f) + touch(kHomeButton, 3.5f),
         "dialog pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const Ended run = playToTheEnd(c.level, c.input);
        EXPECT_EQ(run.program.exitCode, 0) << run.program.err;
        EXPECT_NE(std::find_if(run.report.begin(), run.report.end(),
                               [&c](const std::string& line) { return shows(line, c.dialogLeft); }),
                  run.report.end())
            << run.program.out;
    }
}

TEST_F(GameEndWindowTest, AWinLeftThroughThePauseBeforeItsDialogIsKept) {
    // The swap meets the goal; the pause comes while the win still plays on the board.
    const Ended run =
        playToTheEnd(kQuickWin, hintedSwap(kQuickWin) + backKey(5.f) + touch(kHomeButton, 5.5f));
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    const auto paused =
        std::find_if(run.report.begin(), run.report.end(),
                     [](const std::string& line) { return shows(line, "dialog pause"); });
    ASSERT_NE(paused, run.report.end()) << run.program.out;
    EXPECT_EQ(reportTargets(*paused), std::vector<int>{0}) << run.program.out;
    for (const std::string& line : run.report) {
        EXPECT_FALSE(shows(line, "dialog win")) << "the win dialog came before the pause";
    }
    const std::string progress = listLevels();
    EXPECT_NE(progress.find("gold " + std::to_string(kTwoStarGold) + "\n"), std::string::npos)
        << progress;
    EXPECT_NE(progress.find("best " + std::to_string(reportField(*paused, "score")) + ", stars " +
                            std::to_string(kQuickWinStars) + "\n"),
              std::string::npos)
        << progress;
    const size_t next = progress.find("Level 2: ");
    ASSERT_NE(next, std::string::npos) << progress;
    EXPECT_EQ(progress.substr(next, progress.find('\n', next) - next).find("locked"),
              std::string::npos)
        << progress;
}

TEST_F(GameEndWindowTest, ATimedLevelsClockStandsWhileThePurchaseDialogIsOpen) {
    // No stock of the first booster: its button opens the purchase dialog.
    storeBoosterStock(dataDir, levels(), "0,3,3,3,3");
    const GamePlayRun run =
        GamePlayRun::of(kTimed,
                        touch(kFirstBooster, 2.5f) + backKey(6.5f) + "--screenshot '" + dataDir +
                            "/after.png' --after 9.5",
                        dataDir, levels());
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    std::vector<int> underDialog;
    for (const std::string& line : run.report) {
        if (shows(line, "dialog booster purchase")) {
            underDialog.push_back(reportField(line, "seconds"));
        }
    }
    ASSERT_FALSE(underDialog.empty()) << run.program.out;
    EXPECT_EQ(std::count(underDialog.begin(), underDialog.end(), underDialog.front()),
              static_cast<long>(underDialog.size()))
        << run.program.out;
    // The dialog was open about four seconds; once it has gone the clock runs again.
    const std::string& last = run.report.back();
    EXPECT_TRUE(shows(last, "dialog none")) << run.program.out;
    EXPECT_LE(reportField(last, "seconds"), underDialog.front() - 2) << run.program.out;
}

}  // namespace
