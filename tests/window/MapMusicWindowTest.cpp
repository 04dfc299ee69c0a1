// What the player hears through the map: the real program from its title, a level won and left,
// the music switched in the map's settings, the title again. The music lines of the play report
// say what plays at each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "support/GamePlayRun.h"
#include "support/LevelFileJson.h"
#include "support/ProgramRun.h"

namespace {

const qz::Vec2 kTitlePlay(360.f, 260.f);
const qz::Vec2 kFirstLevel(472.f, 400.f);
const qz::Vec2 kEntryPlay(360.f, 300.f);
const qz::Vec2 kDialogClose(640.f, 960.f);
const qz::Vec2 kSettingsButton(70.f, 1130.f);
const qz::Vec2 kMusicSwitch(260.f, 780.f);
const qz::Vec2 kSettingsContinue(360.f, 360.f);

std::vector<std::string> musicLines(const std::string& out) {
    std::vector<std::string> music;
    for (const std::string& line : ProgramRun::linesOf(out)) {
        if (line.rfind("music: ", 0) == 0) {
            music.push_back(line);
        }
    }
    return music;
}

class MapMusicWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = ::testing::TempDir() + "map_music";
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        levels = dataDir + "/levels.json";
        std::ofstream(levels) << "{\"levels\":[" << quickWinLevelJson(2) << ","
                              << quickWinLevelJson(2) << "]}\n";
    }

    ProgramRun play(const std::string& script, float seconds) const {
        return ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --data-dir '" + dataDir +
                              "' --levels '" + levels + "' --seed 7 --no-ads --report-play " +
                              script + "--screenshot '" + dataDir + "/shot.png' --after " +
                              std::to_string(seconds));
    }

    // The one swap that wins the first level, as the board hints it.
    std::string winningSwap(float seconds) const {
        const std::string scratch = dataDir + "/hint";
        std::filesystem::create_directories(scratch);
        const std::string hint =
            GamePlayRun::of(1, "--screenshot '" + scratch + "/hint.png' --after 2.5", scratch,
                            levels)
                .firstHint();
        EXPECT_FALSE(hint.empty());
        return "--touch '" + hint + "@" + std::to_string(seconds) + "' ";
    }

    std::string dataDir;
    std::string levels;
};

TEST_F(MapMusicWindowTest, TheMapsTuneComesBackAfterALevelAndWithTheSwitchAndTheTitleIsSilent) {
    const ProgramRun run =
        play(touchOption(kTitlePlay, 1.f) + touchOption(kFirstLevel, 3.f) +
                 touchOption(kEntryPlay, 4.f) + winningSwap(8.5f) +
                 touchOption(kDialogClose, 17.f) + touchOption(kSettingsButton, 21.f) +
                 touchOption(kMusicSwitch, 22.f) + touchOption(kMusicSwitch, 23.f) +
                 touchOption(kSettingsContinue, 24.f) + "--back-key 26 ",
             28.f);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {
        "music: map playing",    // the map from the title
        "music: level playing",  // the level
        "music: level paused",   // won: the result
        "music: map playing",    // back on the map
        "music: off",            // switched off in the map's settings
        "music: map playing",    // and on again: the map's tune, not the level's
        "music: map paused",     // the title
    };
    EXPECT_EQ(musicLines(run.out), expected) << run.out;
}

TEST_F(MapMusicWindowTest, WithMusicSwitchedOffNeitherTheMapNorALevelPlays) {
    const ProgramRun off =
        play(touchOption(kTitlePlay, 1.f) + touchOption(kSettingsButton, 3.f) +
                 touchOption(kMusicSwitch, 4.f) + touchOption(kSettingsContinue, 5.f),
             6.f);
    ASSERT_EQ(off.exitCode, 0) << off.err;
    EXPECT_EQ(musicLines(off.out), (std::vector<std::string>{"music: map playing", "music: off"}))
        << off.out;
    // The next run starts with the switch off: the map's tune waits for it.
    const ProgramRun next = play(touchOption(kTitlePlay, 1.f) + touchOption(kFirstLevel, 3.f) +
                                     touchOption(kEntryPlay, 4.f) + "--back-key 8 " +
                                     touchOption(kSettingsContinue, 9.f),
                                 10.f);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(musicLines(next.out), std::vector<std::string>{"music: off"}) << next.out;
}

}  // namespace
