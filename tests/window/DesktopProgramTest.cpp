#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

std::string quenzel(const std::string& arguments) {
    return std::string("'") + QZ_PROGRAM + "' --data-dir '" + ::testing::TempDir() + "' " +
           arguments;
}

TEST(DesktopProgramTest, OpensItsWindowAndWritesTheScreenshot) {
    const std::string path = ::testing::TempDir() + "quenzel.png";
    std::remove(path.c_str());
    const ProgramRun run = ProgramRun::of(quenzel("--screenshot '" + path + "' --after 0.2"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Screenshot shot;
    ASSERT_TRUE(shot.load(path));
    EXPECT_EQ(shot.width(), 480);
    EXPECT_EQ(shot.height(), 800);
    // The scene is drawn, not just the clear colour.
    EXPECT_FALSE(sameColour(shot.at(qz::Vec2(10.f, 10.f)), qz::Color4B(0, 0, 0, 255)));
}

TEST(DesktopProgramTest, UnwritableScreenshotIsOneLineOnStderrAndExitCodeOne) {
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
    const ProgramRun run = ProgramRun::of(quenzel("--touch 360,600"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--touch"), std::string::npos) << run.err;
}

}  // namespace
