#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"

namespace {

// The gallery's grid: three columns of 240 and four rows of 225 design units below y = 1070.
constexpr float kColumnWidth = 240.f;
constexpr float kRowHeight = 225.f;
constexpr float kGridTop = 1070.f;
const qz::Vec2 kNextButton(560.f, 60.f);
const qz::Vec2 kPreviousButton(160.f, 60.f);

// The gallery after the given taps, one every tenth of a second from 0.1 on.
Screenshot galleryAfterTaps(const std::vector<qz::Vec2>& taps, const std::string& name) {
    const std::string path = ::testing::TempDir() + "gallery_" + name + ".png";
    std::remove(path.c_str());
    std::string command = std::string("'") + QZ_PROGRAM + "' --data-dir '" + ::testing::TempDir() +
                          "' --gallery --screenshot '" + path + "'";
    float at = 0.1f;
    for (const qz::Vec2& tap : taps) {
        command += " --touch " + std::to_string(tap.x) + "," + std::to_string(tap.y) + "@" +
                   std::to_string(at);
        at += 0.1f;
    }
    command += " --after " + std::to_string(at + 0.2f);
    const ProgramRun run = ProgramRun::of(command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Screenshot shot;
    EXPECT_TRUE(shot.load(path)) << path;
    return shot;
}

// Sample points over the whole screen, 10 design units apart, whose colours differ.
int differingPoints(const Screenshot& a, const Screenshot& b) {
    int differing = 0;
    for (float y = 5.f; y < 1200.f; y += 10.f) {
        for (float x = 5.f; x < 720.f; x += 10.f) {
            differing += sameColour(a.at(qz::Vec2(x, y)), b.at(qz::Vec2(x, y))) ? 0 : 1;
        }
    }
    return differing;
}

TEST(GalleryTest, FirstPageShowsAPictureInEveryCell) {
    const Screenshot shot = galleryAfterTaps({}, "first");
    ASSERT_GT(shot.width(), 0);
    for (int cell = 0; cell < 12; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const float left = static_cast<float>(cell % 3) * kColumnWidth;
        const float top = kGridTop - static_cast<float>(cell / 3) * kRowHeight;
        // The picture sits in the middle of its cell, above the name strip.
        const qz::Color4B middle = shot.at(qz::Vec2(left + kColumnWidth / 2.f, top - 86.f));
        const qz::Color4B cellCorner = shot.at(qz::Vec2(left + 14.f, top - 14.f));
        EXPECT_FALSE(sameColour(middle, cellCorner));
    }
}

TEST(GalleryTest, NextAndPreviousButtonsTurnThePage) {
    const Screenshot first = galleryAfterTaps({}, "page1");
    const Screenshot next = galleryAfterTaps({kNextButton}, "next");
    const Screenshot wrapped = galleryAfterTaps({kPreviousButton}, "previous");
    const Screenshot nextAndBack = galleryAfterTaps({kNextButton, kPreviousButton}, "back");
    // Even pages that share half their pictures differ in hundreds of points.
    constexpr int kChanged = 150;
    EXPECT_GT(differingPoints(first, next), kChanged);
    EXPECT_GT(differingPoints(first, wrapped), kChanged);
    EXPECT_GT(differingPoints(next, wrapped), kChanged);
    EXPECT_LT(differingPoints(first, nextAndBack), 10);
}

}  // namespace
