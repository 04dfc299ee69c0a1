/*
 * Runs the built desktop program through command lines and checks what its user sees: exit codes,
 * text on standard output and error, the files it leaves and the pixels of its screenshots.
 * quenzel builds the command and freshDataDir an empty folder for a new player; runs given the
 * same data folder share its saved progress, which the tests of winning and muting rely on.
 * Pictures are read back through Screenshot, by design point with at or by raw pixel with pixel.
 * Refused options end in exit code 2, a screenshot that can't be written in 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "support/GamePlayRun.h"
#include "support/LevelFileJson.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

// Without a dataDir the program gets the common temporary folder, where progress from earlier runs
// may lie.
std::string quenzel(const std::string& arguments,
                    const std::string& dataDir = ::testing::TempDir()) {
    return std::string("'") + QZ_PROGRAM + "' --data-dir '" + dataDir + "' " + arguments;
}

// A data folder of its own, empty: a new player.
std::string freshDataDir(const std::string& name) {
    // The closing slash lets callers append a file name directly, as in dir + "shot.png".
    const std::string dir = ::testing::TempDir() + name + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string screenshotOf(const std::string& arguments, const std::string& dataDir) {
    const std::string path = dataDir + "shot.png";
    const ProgramRun run =
        ProgramRun::of(quenzel(arguments + " --screenshot '" + path + "'", dataDir));
    // EXPECT, not ASSERT, since Google Test's fatal checks need a function returning void; after a
    // failure the caller still gets the path, and its own load check stops the test.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return path;
}

bool isBlack(const qz::Color4B& colour) {
    return sameColour(colour, qz::Color4B(0, 0, 0, 255));
}

TEST(DesktopProgramTest, HelpAndVersionPrintAndExitWithZeroAnUnknownOptionWithTwo) {
    // Taking DISPLAY away leaves no X display to open a window on, so help and version must be
    // answered without one.
    const ProgramRun help = ProgramRun::of("env -u DISPLAY " + quenzel("--help"));
    EXPECT_EQ(help.exitCode, 0) << help.err;
    for (const char* flag : {"--version", "--windowed WxH", "--fullscreen", "--data-dir DIR",
                             "--mute", "--no-ads", "--level N", "--open-all-levels", "--seed N",
                             "--screenshot FILE", "--after SECONDS", "--report-play"}) {
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    }
    const ProgramRun version = ProgramRun::of("env -u DISPLAY " + quenzel("--version"));
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out.rfind("quenzel ", 0), 0u) << version.out;
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
    const ProgramRun unknown = ProgramRun::of(quenzel("--fullscren"));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("\"--fullscren\""), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("--help"), std::string::npos) << unknown.err;
}

TEST(DesktopProgramTest, TheDefaultRunShowsTheTitleScreenOfTheAskedSize) {
    const std::string dir = freshDataDir("title");
    const ProgramRun run = ProgramRun::of(quenzel(
        "--report-play --windowed 360x600 --screenshot '" + dir + "shot.png' --after 1", dir));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("screen: title\n", 0), 0u) << run.out;
    Screenshot shot;
    ASSERT_TRUE(shot.load(dir + "shot.png"));
    // 360 x 600 is half the design's 720 x 1200; at still takes design points, so (715, 1195)
    // below is five units in from the top right corner.
    EXPECT_EQ(shot.width(), 360);
    EXPECT_EQ(shot.height(), 600);
    // Drawn all over: neither a bar nor the clear colour at the corners or the middle.
    for (const qz::Vec2& point :
         {qz::Vec2(5.f, 5.f), qz::Vec2(715.f, 1195.f), qz::Vec2(360.f, 600.f)}) {
        EXPECT_FALSE(isBlack(shot.at(point))) << point.x << "," << point.y;
    }
}

TEST(DesktopProgramTest, FullscreenDrawsTheDesignUndistortedBetweenBars) {
    const std::string dir = freshDataDir("fullscreen");
    Screenshot shot;
    ASSERT_TRUE(shot.load(screenshotOf("--fullscreen --after 1", dir)));
    // The test display is 800 x 1000: the 3:5 design is 600 x 1000 in its middle.
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 1000);
    // The scale is the smaller of 800 / 720 and 1000 / 1200, about 0.833, which gives bars of (800
    // - 600) / 2 = 100 pixels; 50 and 750 lie in the bars, 105 and 695 just inside the design.
    for (int y : {5, 500, 995}) {
        EXPECT_TRUE(isBlack(shot.pixel(50, y))) << y;
        EXPECT_TRUE(isBlack(shot.pixel(750, y))) << y;
        EXPECT_FALSE(isBlack(shot.pixel(105, y))) << y;
        EXPECT_FALSE(isBlack(shot.pixel(695, y))) << y;
    }
}

TEST(DesktopProgramTest, MuteOpensNoSoundDeviceAndKeepsTheSavedSwitches) {
    const std::string dir = freshDataDir("mute");
    // The store path is shared by this whole test process, so it is remembered here and put back
    // at the end.
    const std::string ownStore = qz::UserDefault::getStorePath();
    qz::UserDefault::setStorePath(dir + "quenzel.db");
    qz::UserDefault::getInstance()->setBoolForKey("bgMusicOn", true);
    qz::UserDefault::getInstance()->setBoolForKey("soundEffectsOn", true);
    // Closes this process's store before the program opens the same file.
    qz::UserDefault::destroyInstance();
    // SDL's disk driver writes whatever would sound into a file.
    const std::string sound = dir + "sound.raw";
    // The muted run comes second, so the switches are read back after it; the sound file is
    // removed each time, so its presence speaks for the current run alone.
    for (const bool mute : {false, true}) {
        std::remove(sound.c_str());
        const ProgramRun run =
            ProgramRun::of("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + sound + "' " +
                           quenzel(std::string(mute ? "--mute " : "") + "--screenshot '" + dir +
                                       "shot.png' --after 0.5",
                                   dir));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(std::filesystem::exists(sound), !mute) << (mute ? "muted" : "with sound");
    }
    qz::UserDefault::setStorePath(dir + "quenzel.db");
    // The fallback is false, so a switch that was lost fails the check just like one saved as off.
    EXPECT_TRUE(qz::UserDefault::getInstance()->getBoolForKey("bgMusicOn", false));
    EXPECT_TRUE(qz::UserDefault::getInstance()->getBoolForKey("soundEffectsOn", false));
    qz::UserDefault::destroyInstance();
    qz::UserDefault::setStorePath(ownStore);
}

TEST(DesktopProgramTest, OpensItsWindowAndWritesTheScreenshot) {
    const std::string path = ::testing::TempDir() + "quenzel.png";
    std::remove(path.c_str());
    const ProgramRun run = ProgramRun::of(quenzel("--screenshot '" + path + "' --after 0.2"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Screenshot shot;
    ASSERT_TRUE(shot.load(path));
    // No --windowed was given: this is the default size, the design at two thirds.
    EXPECT_EQ(shot.width(), 480);
    EXPECT_EQ(shot.height(), 800);
    // The scene is drawn, not just the clear colour.
    EXPECT_FALSE(sameColour(shot.at(qz::Vec2(10.f, 10.f)), qz::Color4B(0, 0, 0, 255)));
}

TEST(DesktopProgramTest, UnwritableScreenshotIsOneLineOnStderrAndExitCodeOne) {
    // The folder is not created here, so the file has nowhere to go; the expected code is 1, apart
    // from the 2 of a refused option.
    const std::string path = ::testing::TempDir() + "no_such_folder/quenzel.png";
    const ProgramRun run = ProgramRun::of(quenzel("--screenshot '" + path + "'"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(DesktopProgramTest, ListLevelsPrintsTheCatalogueWithoutAWindow) {
    const ProgramRun run = ProgramRun::of("env -u DISPLAY " + quenzel("--list-levels"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Quenzel: ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nLevel 1: "), std::string::npos) << run.out;
}

TEST(DesktopProgramTest, MalformedTouchIsRefused) {
    // A touch is written X,Y@SECONDS; here the time is left out.
    const ProgramRun run = ProgramRun::of(quenzel("--touch 360,600"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--touch"), std::string::npos) << run.err;
}

TEST(DesktopProgramTest, AnEmptyPathOrANumberOutOfRangeIsOneLineAndExitCodeTwo) {
    struct Case {
        const char* arguments;
        // What the line on stderr names: the option as given, then the range or what to give.
        const char* option;
        const char* told;
    };
    // 1e308 still fits a double but not a float, whose largest value is about 3.4e38, and
    // 9223372036854775808 is one more than a signed 64-bit integer holds. nan compares false with
    // both ends of a range, so a check that only asks for too small or too large would let it by.
    const Case cases[] = {
        {"--screenshot ''", "--screenshot \"\"", "path"},
        {"--levels ''", "--levels \"\"", "path"},
        {"--resources ''", "--resources \"\"", "path"},
        {"--level 0", "--level \"0\"", "from 1 to 9999"},
        {"--level 10000", "--level \"10000\"", "from 1 to 9999"},
        {"--level 3.5", "--level \"3.5\"", "from 1 to 9999"},
        {"--seed -1", "--seed \"-1\"", "from 0 to 2147483647"},
        {"--seed 9223372036854775808", "--seed", "from 0 to 2147483647"},
        {"--after 1e308", "--after \"1e308\"", "from 0 to 3600"},
        {"--after nan", "--after \"nan\"", "from 0 to 3600"},
        {"--after inf", "--after \"inf\"", "from 0 to 3600"},
        {"--after 3601", "--after \"3601\"", "from 0 to 3600"},
        {"--touch 1,2@infinity", "--touch", "from 0 to 3600"},
        {"--back-key nan", "--back-key", "from 0 to 3600"},
        {"--back-key 1e39", "--back-key", "from 0 to 3600"},
    };
    const std::string dir = freshDataDir("bad-options");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = ProgramRun::of("env -u DISPLAY " + quenzel(c.arguments, dir));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(ProgramRun::linesOf(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    }
    // An empty data folder would put the store at the filesystem's root.
    const ProgramRun root =
        ProgramRun::of(std::string("env -u DISPLAY '") + QZ_PROGRAM + "' --data-dir ''");
    EXPECT_EQ(root.exitCode, 2);
    EXPECT_NE(root.err.find("--data-dir \"\""), std::string::npos) << root.err;
    EXPECT_EQ(ProgramRun::linesOf(root.err).size(), 1u) << root.err;
}

TEST(DesktopProgramTest, ALevelThatCannotBePlayedOrIsNotThereIsOneLineAndExitCodeTwo) {
    const std::string dir = freshDataDir("unplayable-level");
    const std::string levels = dir + "levels.json";
    std::ofstream(levels) << "{\"levels\":[" << quickWinLevelJson(2)
                          << ",{\"cells\":[1],\"width\":1,\"height\":1}]}\n";
    // The file holds two levels, the second a single cell, so 2 exists but can't be played and 3
    // is one past the end.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "level 2 is not playable"},
        {"3", "there is no level 3; the level file holds 2 levels"},
    };
    for (const auto& [level, told] : cases) {
        SCOPED_TRACE(level);
        const ProgramRun run =
            ProgramRun::of(quenzel("--levels '" + levels + "' --level " + level, dir));
        EXPECT_EQ(run.exitCode, 2);
        const std::vector<std::string> lines = ProgramRun::linesOf(run.err);
        // Counts the lines holding a text, so other lines on standard error don't matter: the
        // message must be there once and be the only one marked quenzel.
        const auto linesWith = [&lines](const std::string& part) {
            return std::count_if(lines.begin(), lines.end(), [&part](const std::string& line) {
                return line.find(part) != std::string::npos;
            });
        };
        EXPECT_EQ(linesWith(told), 1) << run.err;
        EXPECT_EQ(linesWith("quenzel: "), 1) << run.err;
    }
}

TEST(DesktopProgramTest,
     AWinOnOnesOwnLevelFileIsKeptApartFromTheCampaignAndWithEveryLevelOpenNotKept) {
    const std::string dir = freshDataDir("open-all-win");
    const std::string levels = dir + "levels.json";
    std::ofstream(levels) << "{\"levels\":[" << quickWinLevelJson(2) << "," << quickWinLevelJson(2)
                          << "]}\n";
    // The hint is looked up by a run with a data folder of its own, so that its play leaves no
    // mark on the progress measured below.
    std::filesystem::create_directories(dir + "hint");
    const std::string hint =
        GamePlayRun::of(1, "--screenshot '" + dir + "hint.png' --after 2.5", dir + "hint", levels)
            .firstHint();
    ASSERT_FALSE(hint.empty());
    const std::string list = "--levels '" + levels + "' --list-levels";
    const std::string before = ProgramRun::of(quenzel(list, dir)).out;
    ASSERT_NE(before.find("top level 1,"), std::string::npos) << before;
    // Kept to show at the end that neither win reached the campaign's progress.
    const std::string campaign = ProgramRun::of(quenzel("--list-levels", dir)).out;
    // The same win twice: with every level open nothing of it stays, without it is kept.
    for (const bool openAll : {true, false}) {
        SCOPED_TRACE(openAll ? "every level open" : "the player's own progress");
        // This run is given no --after: it has to end after the back key at 12 seconds, and
        // timeout stops it after 60 with exit code 124, which fails the check below.
        const ProgramRun won = ProgramRun::of(
            "timeout 60 " + quenzel(std::string(openAll ? "--open-all-levels " : "") +
                                        "--levels '" + levels + "' --no-ads --level 1 --seed 3 " +
                                        "--touch '" + hint + "@2.5' --back-key 12",
                                    dir));
        ASSERT_EQ(won.exitCode, 0) << won.err;
        // The run that keeps its win has to come second: after it the list no longer equals
        // before.
        const std::string after = ProgramRun::of(quenzel(list, dir)).out;
        EXPECT_EQ(after == before, openAll) << after;
        EXPECT_EQ(after.find("top level 2,") != std::string::npos, !openAll) << after;
    }
    EXPECT_EQ(ProgramRun::of(quenzel("--list-levels", dir)).out, campaign);
}

}  // namespace

namespace {

// The map line the game reports after play is pressed on the title.
std::string mapLineAfterPlay(const std::string& arguments) {
    // Emptied at each call, so the second run doesn't start from what the first saved.
    const std::string dir = freshDataDir("map");
    const ProgramRun run =
        ProgramRun::of(quenzel("--report-play --touch 360,260@2.5 --screenshot '" + dir +
                                   "shot.png' --after 4 " + arguments,
                               dir));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With no line break after it, npos - at is long enough to take the rest of the text; an empty
    // result means that the map was not reported.
    const size_t at = run.out.find("screen: map");
    return at == std::string::npos ? "" : run.out.substr(at, run.out.find('\n', at) - at);
}

// "A-B" after `key` in the line.
std::string rangeAfter(const std::string& line, const std::string& key) {
    // In "open levels 1-1 of 1-40," the key "open levels " gives 1-1, ending at the space, and "
    // of " gives 1-40, ending at the comma.
    const size_t at = line.find(key);
    return at == std::string::npos
               ? ""
               : line.substr(at + key.size(),
                             line.find_first_of(" ,", at + key.size()) - at - key.size());
}

TEST(DesktopProgramTest, OpenAllLevelsOpensEveryLevelOnTheMap) {
    const std::string fresh = mapLineAfterPlay("");
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(fresh.find("top level 1,"), std::string::npos) << fresh;
    EXPECT_EQ(rangeAfter(fresh, "open levels "), "1-1") << fresh;
    const std::string all = mapLineAfterPlay("--open-all-levels");
    ASSERT_FALSE(all.empty());
    // The full range is read from the line itself, so the test holds for whatever number of levels
    // the game has; it must differ from 1-1, or having every level open would look like a new
    // player's map.
    const std::string shown = rangeAfter(all, " of ");
    EXPECT_NE(shown, "1-1") << all;
    EXPECT_EQ(rangeAfter(all, "open levels "), shown) << all;
}

}  // namespace
