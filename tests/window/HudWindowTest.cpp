#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GamePlayRun.h"
#include "support/Screenshot.h"

namespace {

// The game's own level 3: a board of 7 rows, whose top row lies well below the top bar.
constexpr int kLevel = 3;

std::string shotAt(const std::string& name, const std::string& arguments) {
    const std::string path = ::testing::TempDir() + name + ".png";
    // Each run on fresh progress of its own, so that a booster used in one (or in an earlier
    // run of the suite) is there for the next.
    const std::string dataDir = ::testing::TempDir() + "hud-" + name;
    std::filesystem::remove_all(dataDir);
    const GamePlayRun run =
        GamePlayRun::of(kLevel, arguments + " --screenshot '" + path + "'", dataDir);
    EXPECT_EQ(run.program.exitCode, 0) << run.program.err;
    return path;
}

struct Place {
    const char* what;
    qz::Vec2 point;
};

void expectSameAt(const std::string& during, const std::string& after, const Place& place) {
    SCOPED_TRACE(place.what);
    Screenshot first;
    Screenshot second;
    ASSERT_TRUE(first.load(during));
    ASSERT_TRUE(second.load(after));
    EXPECT_TRUE(sameColour(first.at(place.point), second.at(place.point)));
}

TEST(HudWindowTest, TheIntroPanelNeverCoversTheBoosterBar) {
    // About 0.13 s into the intro the panel's bounce is at its highest above its start.
    const std::string rising = shotAt("intro-rising", "--after 0.13");
    const std::string played = shotAt("intro-over", "--after 2");
    for (const Place& place :
         {Place{"second booster", {192.f, 120.f}}, Place{"fifth booster", {552.f, 120.f}}}) {
        expectSameAt(rising, played, place);
    }
}

TEST(HudWindowTest, AColumnBeamStaysOffTheTopBar) {
    // The column booster, then a candy of the board's seventh column.
    const std::string arm = "--touch 192,75@2.5";
    const std::string armed = shotAt("beam-before", arm + " --after 2.9");
    const std::string beam = shotAt("beam", arm + " --touch 510,675@3 --after 3.4");
    for (const Place& place :
         {Place{"top bar", {510.f, 1100.f}}, Place{"top bar's lip", {510.f, 988.f}}}) {
        expectSameAt(beam, armed, place);
    }
    // The beam itself is shown on the board.
    Screenshot before;
    Screenshot during;
    ASSERT_TRUE(before.load(armed));
    ASSERT_TRUE(during.load(beam));
    EXPECT_FALSE(sameColour(before.at({510.f, 840.f}), during.at({510.f, 840.f})));
}

}  // namespace
