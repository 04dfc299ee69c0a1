/*
 * Launches the demo program once for the whole suite, loads the screenshot it leaves, and judges
 * the scene by the colour of chosen pixels. SetUpTestSuite fills the static members that the tests
 * share and only read. SetUp then checks them before each test, so a failed launch is reported
 * with the program's error output and not as a string of wrong colours. Sample points are design
 * coordinates, which Screenshot::at maps onto the picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

// The demo's scene; see window_demo.cpp.
const qz::Color4B BACKGROUND(20, 30, 60, 255);
const qz::Color4B RED(255, 0, 0, 255);
const qz::Color4B WHITE(255, 255, 255, 255);
const qz::Color4B GREY(128, 128, 128, 255);
const qz::Color4B GREEN(0, 255, 0, 255);

// One run of the demo: a tap on the right-hand target at 0.1 s, the picture at 0.5 s.
class WindowDemoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        shotPath = ::testing::TempDir() + "window_demo.png";
        // A picture left by an earlier run would otherwise load and pass for this one if the demo
        // failed to write its own.
        std::remove(shotPath.c_str());
        run = ProgramRun::of(std::string("'") + QZ_WINDOW_DEMO + "' --screenshot '" + shotPath +
                             "' --after 0.5 --touch 520,140@0.1");
        loaded = shot.load(shotPath);
    }

    void SetUp() override {
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(loaded) << "no screenshot at " << shotPath;
    }

    static std::string shotPath;
    static ProgramRun run;
    static Screenshot shot;
    static bool loaded;
};

std::string WindowDemoTest::shotPath;
ProgramRun WindowDemoTest::run;
Screenshot WindowDemoTest::shot;
bool WindowDemoTest::loaded = false;

TEST_F(WindowDemoTest, WindowIsTitledQuenzelAndShotAtItsDefaultSize) {
    EXPECT_NE(run.out.find("window title: Quenzel\n"), std::string::npos) << run.out;
    EXPECT_EQ(shot.width(), 480);
    EXPECT_EQ(shot.height(), 800);
}

TEST_F(WindowDemoTest, ClippingShowsTheRedLayerOnlyInsideTheStencil) {
    // The stencil is the square from (100, 700) to (300, 900).
    for (const qz::Vec2& inside :
         {qz::Vec2(105.f, 705.f), qz::Vec2(200.f, 800.f), qz::Vec2(295.f, 895.f)}) {
        // The outer two points lie 5 units inside opposite corners. At 480 pixels for 720 units
        // that is about 3.3 pixels, so rounding at the edge cannot change the result.
        EXPECT_TRUE(sameColour(shot.at(inside), RED)) << inside.x << "," << inside.y;
    }
    // One point lies 5 units beyond each side of the square, and the last is far from it.
    for (const qz::Vec2& outside :
         {qz::Vec2(95.f, 800.f), qz::Vec2(305.f, 800.f), qz::Vec2(200.f, 695.f),
          qz::Vec2(200.f, 905.f), qz::Vec2(600.f, 1100.f)}) {
        EXPECT_TRUE(sameColour(shot.at(outside), BACKGROUND)) << outside.x << "," << outside.y;
    }
}

TEST_F(WindowDemoTest, LabelTextIsDrawnWhereTheLabelStands) {
    // "QZ" in 8-pixel blocks at scale 4: 64 x 32 around (360, 400).
    for (const qz::Vec2& onText :
         {qz::Vec2(335.f, 390.f), qz::Vec2(360.f, 400.f), qz::Vec2(385.f, 410.f)}) {
        EXPECT_TRUE(sameColour(shot.at(onText), WHITE)) << onText.x << "," << onText.y;
    }
    // The text spans 328 to 392 across and 384 to 416 up, so these two points lie just above it
    // and just left of it. They fail if the label is drawn too large.
    EXPECT_TRUE(sameColour(shot.at(qz::Vec2(360.f, 430.f)), BACKGROUND));
    EXPECT_TRUE(sameColour(shot.at(qz::Vec2(310.f, 400.f)), BACKGROUND));
}

TEST_F(WindowDemoTest, TouchReachesOnlyTheNodeUnderIt) {
    EXPECT_TRUE(sameColour(shot.at(qz::Vec2(520.f, 140.f)), GREEN));
    // This is the centre of the other target, which must keep the grey it was created with.
    EXPECT_TRUE(sameColour(shot.at(qz::Vec2(160.f, 140.f)), GREY));
}

}  // namespace
