/*
 * Runs the desktop program with --show-advert and judges the adverts from outside, by its exit
 * code, its report lines and the colours in the screenshot it writes. The drawing tests sample
 * fixed design points where a card, its close button or the banner strip would be, and the report
 * test compares the advert lines on standard output. Each run is a process of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

// The desktop host's colours: the advert card's backdrop and close button, the banner strip.
const qz::Color4B kCardBackdrop(16, 18, 32, 255);
const qz::Color4B kCloseButton(214, 64, 64, 255);
const qz::Color4B kBanner(30, 32, 44, 255);
const qz::Vec2 kCloseCentre(648.f, 1128.f);
constexpr float kBannerHeight = 44.f;
// Beside the count, low on the stock badge of each booster of the game scene's bottom bar.
const qz::Vec2 kStockBadges[5] = {
    {97.f, 30.f}, {217.f, 30.f}, {337.f, 30.f}, {457.f, 30.f}, {577.f, 30.f}};

// Where a design point of the running scene is drawn while the banner keeps its strip: the scene
// a little smaller, its shape kept, above the strip.
qz::Vec2 aboveTheBanner(const qz::Vec2& point) {
    // With the strip 44 high the scale is 1156 / 1200, about 0.963, and the left margin of 13.2
    // keeps the scene centred; the badge at (97, 30) is therefore looked for near (106.6, 72.9).
    const float scale = (1200.f - kBannerHeight) / 1200.f;
    return qz::Vec2(360.f * (1.f - scale) + point.x * scale, kBannerHeight + point.y * scale);
}

bool isBadgeRed(const qz::Color4B& c) {
    // Accepts a range of reds rather than one exact colour, so a slightly shifted shade still
    // counts.
    return c.r > 150 && c.g < 110 && c.b < 120;
}

std::string program(const std::string& arguments) {
    return std::string("'") + QZ_PROGRAM + "' --data-dir '" + ::testing::TempDir() + "' " +
           arguments;
}

TEST(DesktopAdvertTest, TheProgramDrawsTheAdvertsItIsAskedForOverTheGame) {
    struct Case {
        const char* arguments;
        bool card;
        bool banner;
    };
    const Case cases[] = {
        {"--show-advert rewarded", true, false},
        {"--show-advert interstitial --after 3.5", true, false},
        {"--show-advert banner", false, true},
        {"--no-ads --show-advert rewarded", false, false},
        {"--no-ads --show-advert banner", false, false},
        // Closing a rewarded video early takes its card away.
        {"--show-advert rewarded --touch 648,1128@1", false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string path =
            ::testing::TempDir() + "desktop_advert_" + std::to_string(index++) + ".png";
        // A picture left by an earlier run would otherwise load and pass for this one's.
        std::remove(path.c_str());
        // The row's words come last: the second interstitial row adds its own --after 3.5 behind
        // the common 1.5.
        const ProgramRun run =
            ProgramRun::of(program("--screenshot '" + path + "' --after 1.5 " + c.arguments));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Screenshot shot;
        ASSERT_TRUE(shot.load(path));
        // Compared with the expected value rather than asserted true, so a row also fails when an
        // advert's colour is there and shouldn't be.
        EXPECT_EQ(sameColour(shot.at(qz::Vec2(20.f, 600.f)), kCardBackdrop), c.card);
        EXPECT_EQ(sameColour(shot.at(kCloseCentre + qz::Vec2(-30.f, -30.f)), kCloseButton), c.card);
        EXPECT_EQ(sameColour(shot.at(qz::Vec2(20.f, 30.f)), kBanner), c.banner);
    }
}

TEST(DesktopAdvertTest, AnUnknownAdvertIsRefused) {
    const ProgramRun run = ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --show-advert popup");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--show-advert"), std::string::npos) << run.err;
}

TEST(DesktopAdvertTest, TheBannerKeepsItsStripAndTheGameSceneFitsAboveIt) {
    const std::string path = ::testing::TempDir() + "desktop_advert_banner_level.png";
    std::remove(path.c_str());
    const ProgramRun run = ProgramRun::of(
        program("--level 1 --seed 1 --show-advert banner --screenshot '" + path + "' --after 2.5"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Screenshot shot;
    ASSERT_TRUE(shot.load(path));
    // Both ends of the strip are probed at height 20, inside its 44; the badges are then looked
    // for where the shrunken scene puts them.
    EXPECT_TRUE(sameColour(shot.at(qz::Vec2(20.f, 20.f)), kBanner));
    EXPECT_TRUE(sameColour(shot.at(qz::Vec2(700.f, 20.f)), kBanner));
    for (const qz::Vec2& badge : kStockBadges) {
        SCOPED_TRACE(badge.x);
        const qz::Color4B seen = shot.at(aboveTheBanner(badge));
        EXPECT_TRUE(isBadgeRed(seen)) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    }
}

TEST(DesktopAdvertTest, TheReportTellsEachAdvertShownAndClosed) {
    struct Case {
        const char* arguments;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"--show-advert banner --after 1", {"advert: banner shown"}},
        // Watched to its end, the video closes by itself.
        {"--show-advert rewarded --after 5.5", {"advert: rewarded shown", "advert: closed"}},
        {"--show-advert interstitial --touch 648,1128@3.5 --after 4",
         {"advert: interstitial shown", "advert: closed"}},
        {"--no-ads --show-advert interstitial --after 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run =
            ProgramRun::of(program("--report-play --screenshot '" + ::testing::TempDir() +
                                   "desktop_advert_report.png' " + c.arguments));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> adverts;
        for (const std::string& line : ProgramRun::linesOf(run.out)) {
            // Other report lines are skipped; the kept ones must match in number and order, so an
            // empty list means that no advert may be reported.
            if (line.rfind("advert: ", 0) == 0) {
                adverts.push_back(line);
            }
        }
        EXPECT_EQ(adverts, c.lines) << run.out;
    }
}

}  // namespace
