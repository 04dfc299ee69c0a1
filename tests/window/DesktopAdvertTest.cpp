/*
 * Runs the built program as a separate process and judges its adverts from the pixels of a
 * screenshot. Each case adds its options to a common command line, then three sample points tell
 * whether the card and the banner are drawn. A refused option is checked by exit code and error
 * text instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

// The desktop host's colours: the advert card's backdrop and close button, the banner strip.
const qz::Color4B kCardBackdrop(16, 18, 32, 255);
const qz::Color4B kCloseButton(214, 64, 64, 255);
const qz::Color4B kBanner(30, 32, 44, 255);
const qz::Vec2 kCloseCentre(648.f, 1128.f);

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
        // A picture left by an earlier run would otherwise be loaded if the program wrote none.
        std::remove(path.c_str());
        // The touch that closes the card comes at second 1, before the picture at 1.5. The
        // interstitial case gives its own later time, 3.5, which stands after the common one.
        const ProgramRun run =
            ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --data-dir '" + ::testing::TempDir() +
                           "' --screenshot '" + path + "' --after 1.5 " + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Screenshot shot;
        ASSERT_TRUE(shot.load(path));
        EXPECT_EQ(sameColour(shot.at(qz::Vec2(20.f, 600.f)), kCardBackdrop), c.card);
        // Sampled 30 units left of and below the centre, at (618, 1098).
        EXPECT_EQ(sameColour(shot.at(kCloseCentre + qz::Vec2(-30.f, -30.f)), kCloseButton), c.card);
        EXPECT_EQ(sameColour(shot.at(qz::Vec2(20.f, 30.f)), kBanner), c.banner);
    }
}

TEST(DesktopAdvertTest, AnUnknownAdvertIsRefused) {
    const ProgramRun run = ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --show-advert popup");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--show-advert"), std::string::npos) << run.err;
}

}  // namespace
