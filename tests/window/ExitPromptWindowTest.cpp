// The back key on the title asks whether to quit in one of the game's own dialogs while the game
// goes on drawing; SIGTERM and SIGINT end the program as closing its window does, at any moment,
// the player's progress kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "support/GamePlayRun.h"
#include "support/LevelFileJson.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

// The answers' buttons and the dialog's close button, in design points.
const qz::Vec2 kYes(220.f, 450.f);
const qz::Vec2 kNo(500.f, 450.f);
const qz::Vec2 kClose(640.f, 800.f);
const qz::Vec2 kPaper(360.f, 700.f);

bool isOrange(const qz::Color4B& c) {
    return c.r > 200 && c.g > 90 && c.g < 190 && c.b < 110;
}

bool isGreen(const qz::Color4B& c) {
    return c.g > c.r + 40 && c.g > 120;
}

bool isPaper(const qz::Color4B& c) {
    return c.r > 230 && c.g > 220 && c.b > 200;
}

// The lines that hold `text`, in order.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

class ExitPromptWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = ::testing::TempDir() + "exit_prompt_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // The program keeping the player's progress in `data`.
    static std::string program(const std::string& data) {
        return std::string("'") + QZ_PROGRAM + "' --data-dir '" + data + "' ";
    }
    std::string shot() const { return dataDir + "/shot.png"; }

    // The title, the back key at one second, then `arguments`.
    ProgramRun fromTheTitle(const std::string& arguments) const {
        return ProgramRun::of(program(dataDir) + "--report-play --back-key 1 " + arguments);
    }

    // The program started with `arguments`, sent `signal` once its output holds `waitFor`; the
    // run's exit code, and its output in `out`.
    static ProgramRun signalled(const std::string& data, const std::string& arguments,
                                const std::string& waitFor, const char* signal,
                                std::vector<std::string>& out) {
        const std::string outPath = data + "/signalled.txt";
        // Bounded, so that a program that never says it stops the test rather than hangs it.
        const ProgramRun run = ProgramRun::of(
            "(" + program(data) + arguments + " >'" + outPath + "' & pid=$!; i=0; until grep -q '" +
            waitFor + "' '" + outPath + "' || [ $i -ge 600 ]; do sleep 0.1; i=$((i+1)); done; " +
            "kill -" + signal + " $pid; wait $pid)");
        std::ifstream in(outPath);
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return run;
    }

    std::string dataDir;
};

TEST_F(ExitPromptWindowTest, TheBackKeyOnTheTitleAsksInTheGamesOwnDialogWhileFramesGoOn) {
    const ProgramRun run = fromTheTitle("--screenshot '" + shot() + "' --after 2");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = ProgramRun::linesOf(run.out);
    EXPECT_EQ(linesWith(lines, "dialog: "),
              (std::vector<std::string>{"dialog: none", "dialog: exit prompt"}))
        << run.out;
    EXPECT_EQ(linesWith(lines, "screen: "), std::vector<std::string>{"screen: title"}) << run.out;
    Screenshot picture;
    ASSERT_TRUE(picture.load(shot()));
    EXPECT_TRUE(isOrange(picture.at(kYes - qz::Vec2(90.f, 0.f))));
    EXPECT_TRUE(isGreen(picture.at(kNo + qz::Vec2(90.f, 0.f))));
    EXPECT_TRUE(isPaper(picture.at(kPaper)));
}

TEST_F(ExitPromptWindowTest, NoTheCloseButtonOrTheBackKeyGoBackToTheTitleAndYesQuits) {
    struct Case {
        const char* name;
        std::string answer;
        bool quits;
    };
    const Case cases[] = {
        {"no", touchOption(kNo, 2.f), false},
        {"close button", touchOption(kClose, 2.f), false},
        {"back key", "--back-key 2 ", false},
        {"yes", touchOption(kYes, 2.f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(shot());
        const ProgramRun run = fromTheTitle(c.answer + "--screenshot '" + shot() + "' --after 3");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = ProgramRun::linesOf(run.out);
        // Yes ends the program before its screenshot is due.
        EXPECT_EQ(std::filesystem::exists(shot()), !c.quits);
        std::vector<std::string> dialogs = {"dialog: none", "dialog: exit prompt"};
        if (!c.quits) {
            dialogs.push_back("dialog: none");
        }
        EXPECT_EQ(linesWith(lines, "dialog: "), dialogs) << run.out;
        EXPECT_EQ(linesWith(lines, "screen: "), std::vector<std::string>{"screen: title"})
            << run.out;
    }
}

TEST_F(ExitPromptWindowTest, SigtermAndSigintEndTheProgramCleanlyWithTheProgressKept) {
    const std::string levels = dataDir + "/levels.json";
    std::ofstream(levels) << "{\"levels\":[" << quickWinLevelJson(2) << "]}\n";
    const std::string scratch = dataDir + "/hint";
    std::filesystem::create_directories(scratch);
    const std::string hint =
        GamePlayRun::of(1, "--screenshot '" + scratch + "/hint.png' --after 2.5", scratch, levels)
            .firstHint();
    ASSERT_FALSE(hint.empty());
    struct Case {
        const char* name;
        std::string arguments;
        // Sent once the program has printed this.
        const char* waitFor;
        const char* signal;
        bool won;
    };
    const std::string winning = "--levels '" + levels +
                                "' --no-ads --level 1 --seed 3 --report-play --touch '" + hint +
                                "@2.5' ";
    const Case cases[] = {
        {"the goal met", winning, "targets 0", "TERM", true},
        {"the goal met, interrupted", winning, "targets 0", "INT", true},
        {"the exit prompt up", "--report-play --back-key 1 ", "dialog: exit prompt", "TERM", false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = dataDir + "/" + std::to_string(index++);
        std::filesystem::create_directories(data);
        std::vector<std::string> out;
        const ProgramRun run = signalled(data, c.arguments, c.waitFor, c.signal, out);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
        EXPECT_FALSE(linesWith(out, c.waitFor).empty()) << testing::PrintToString(out);
        const std::string progress =
            ProgramRun::of(program(data) + "--levels '" + levels + "' --list-levels").out;
        EXPECT_EQ(progress.find("top level 2") != std::string::npos, c.won) << progress;
        EXPECT_EQ(progress.find("Level 1: ") != std::string::npos &&
                      progress.find("stars 2\n") != std::string::npos,
                  c.won)
            << progress;
    }
}

}  // namespace
