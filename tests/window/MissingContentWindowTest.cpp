// Missing or broken content: the real program on a copy of the game's files with one file
// removed or spoilt. It says once which file, and plays on without it, or, when it cannot start at
// all, says why and exits with code 1. It never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "support/GamePlayRun.h"
#include "support/LevelFileJson.h"
#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Removed, Garbage, CutInHalf };

// How far each run plays: the title only, the map, level 1 through the map, the quick level's one
// swap (its match, or on to the win, or to the loss with the loss level file), or level 1 and the
// back key once it plays.
enum class Play { Title, Map, Level, Matched, Won, Lost, BackKeyInLevel };

struct Case {
    const char* name;
    // Under the copy: Resources/... or assets/...
    const char* file;
    Damage damage;
    Play play;
    int exitCode;
    // Said on exactly one line of stderr.
    const char* says;
    // Report lines, in this order (null: none), and then never a line with `never`.
    const char* shows;
    const char* thenShows;
    const char* never;
};

const Case kCases[] = {
    {"ResourceFolder", "Resources", Damage::Removed, Play::Title, 1,
     "cannot start: the resource folder", nullptr, nullptr, nullptr},
    {"AssetFolder", "assets", Damage::Removed, Play::Title, 1, "cannot start: the asset folder",
     nullptr, nullptr, nullptr},
    {"TitleLayout", "Resources/res/StartScene.csb", Damage::Removed, Play::Title, 1,
     "\"res/StartScene.csb\" not found", nullptr, nullptr, "screen:"},
    {"TitleLayoutCut", "Resources/res/StartScene.csb", Damage::CutInHalf, Play::Title, 1,
     "\"res/StartScene.csb\": not JSON", nullptr, nullptr, "screen:"},
    {"TitlePicture", "assets/res/ui/Start/start_bg.png", Damage::Removed, Play::Title, 0,
     "\"res/ui/Start/start_bg.png\" not found", "screen: title", nullptr, nullptr},
    {"TextFont", "assets/res/fonts/ui_font.ttf", Damage::Removed, Play::Title, 0,
     "\"res/fonts/ui_font.ttf\" not found", "screen: title", nullptr, nullptr},
    {"LevelFile", "Resources/levels/levels.json", Damage::Removed, Play::Map, 0,
     "levels/levels.json", "screen: map, top level 1, header at level 1, gold 0, open levels none",
     nullptr, nullptr},
    {"CandyPicture", "assets/res/pic/ig_candy.png", Damage::Garbage, Play::Level, 0,
     "res/pic/ig_candy.png", "screen: level 1", "playing", nullptr},
    {"CandySheet", "assets/res/pic/ig_candy.plist", Damage::CutInHalf, Play::Level, 0,
     "\"res/pic/ig_candy.plist\"", "screen: level 1", "playing", nullptr},
    {"ScoreFont", "assets/res/fonts/fnt_commen.fnt", Damage::Removed, Play::Matched, 0,
     "\"res/fonts/fnt_commen.fnt\" not found", "screen: level 1", "score 150", nullptr},
    {"WinDialog", "Resources/res/GameWinDlg.csb", Damage::Removed, Play::Won, 0,
     "\"res/GameWinDlg.csb\" not found", "screen: level 1", "screen: map, top level 2", nullptr},
    {"LossDialog", "Resources/res/GameLoseDlg.csb", Damage::Removed, Play::Lost, 0,
     "\"res/GameLoseDlg.csb\" not found", "screen: level 1", "screen: map, top level 1", nullptr},
    {"PauseDialog", "Resources/res/SettingDlg.csb", Damage::Removed, Play::BackKeyInLevel, 0,
     "\"res/SettingDlg.csb\" not found", "screen: level 1", "playing", "paused"},
};

std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>((i * 7919) % 256);
    }
    return bytes;
}

void spoil(const fs::path& path, Damage damage) {
    if (damage == Damage::Removed) {
        fs::remove_all(path);
        return;
    }
    std::string text = damage == Damage::Garbage ? garbage() : "";
    if (damage == Damage::CutInHalf) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        text = whole.str().substr(0, whole.str().size() / 2);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Where the lines after each of `expected` (the non-null ones, in that order) begin; npos when
// one is missing.
size_t afterInOrder(const std::vector<std::string>& lines,
                    std::initializer_list<const char*> expected) {
    size_t at = 0;
    for (const char* text : expected) {
        if (text == nullptr) {
            continue;
        }
        while (at < lines.size() && lines[at].find(text) == std::string::npos) {
            ++at;
        }
        if (at == lines.size()) {
            return std::string::npos;
        }
        ++at;
    }
    return at;
}

class MissingContentWindowTest : public ::testing::TestWithParam<Case> {
  protected:
    static void SetUpTestSuite() {
        // Two levels each: the map lays out a one-level catalogue elsewhere.
        const std::string win = quickWinLevelJson(2);
        const std::string loss = quickLossLevelJson();
        std::ofstream(levels(Play::Won)) << "{\"levels\":[" << win << "," << loss << "]}\n";
        std::ofstream(levels(Play::Lost)) << "{\"levels\":[" << loss << "," << win << "]}\n";
        // The board's one swap, as it hints it with every file in place.
        const std::string scratch = ::testing::TempDir() + "missing_content_hint";
        fs::create_directories(scratch);
        swap = GamePlayRun::of(1, "--screenshot '" + scratch + "/hint.png' --after 2.5", scratch,
                               levels(Play::Won))
                   .firstHint();
    }
    static std::string levels(Play play) {
        return ::testing::TempDir() +
               (play == Play::Lost ? "missing_content_loss.json" : "missing_content_win.json");
    }

    static std::string arguments(Play play) {
        const std::string title = "--touch 360,260@1 ";
        const std::string level = title + "--touch 472,400@3 --touch 360,300@4 ";
        const std::string swapped = level + "--touch '" + swap + "@8.5' ";
        switch (play) {
            case Play::Title:
                return "--after 1";
            case Play::Map:
                return title + "--after 3";
            case Play::Level:
                return level + "--after 7";
            case Play::Matched:
                return "--levels '" + levels(Play::Won) + "' " + swapped + "--after 10";
            case Play::Won:
            case Play::Lost:
                return "--levels '" + levels(play) + "' " + swapped + "--after 15";
            case Play::BackKeyInLevel:
                return level + "--back-key 9 --after 10";
        }
        return "";
    }

    static std::string swap;
};

std::string MissingContentWindowTest::swap;

TEST_P(MissingContentWindowTest, SaysWhichFileOnceAndPlaysOnOrSaysWhyItCannotStart) {
    const Case& c = GetParam();
    ASSERT_FALSE(swap.empty()) << "no hinted swap on the quick level";
    const fs::path copy = ::testing::TempDir() + std::string("missing_content_") + c.name;
    fs::remove_all(copy);
    fs::create_directories(copy / "data");
    fs::copy(QZ_RESOURCE_DIR, copy / "Resources", fs::copy_options::recursive);
    fs::copy(QZ_ASSET_DIR, copy / "assets", fs::copy_options::recursive);
    spoil(copy / c.file, c.damage);

    const ProgramRun run = ProgramRun::of(
        std::string("'") + QZ_PROGRAM + "' --resources '" + copy.string() + "' --data-dir '" +
        (copy / "data").string() + "' --seed 7 --no-ads --report-play --screenshot '" +
        (copy / "shot.png").string() + "' " + arguments(c.play));

    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    int saying = 0;
    for (const std::string& line : ProgramRun::linesOf(run.err)) {
        saying += line.find(c.says) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(saying, 1) << run.err;
    const std::vector<std::string> report = ProgramRun::linesOf(run.out);
    const size_t after = afterInOrder(report, {c.shows, c.thenShows});
    ASSERT_NE(after, std::string::npos) << run.out;
    for (size_t i = after; c.never != nullptr && i < report.size(); ++i) {
        EXPECT_EQ(report[i].find(c.never), std::string::npos) << run.out;
    }
    fs::remove_all(copy);
}

INSTANTIATE_TEST_SUITE_P(Files, MissingContentWindowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
