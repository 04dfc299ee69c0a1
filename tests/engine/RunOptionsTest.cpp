/*
 * Feeds command-line words to the option parser and checks its verdict, the values it stored and
 * the index of the last word it used. The verdict is TAKEN for an accepted option, INVALID for a
 * known option whose value is bad, missing or in conflict, and NOT_MINE for an option this parser
 * does not know. Results gather in the caller's RunOptions, so one call can add to, or clash with,
 * what an earlier one stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/RunOptions.h"

namespace qz {
namespace {

using Parse = RunOptions::Parse;

struct ParseCase {
    std::vector<std::string> words;
    Parse result;
};

// Takes the words by value because argv needs pointers to writable characters. Those pointers lead
// into this copy and are good only until the function returns. lastIndex goes in as the position
// of the option and comes back as the position of the last word consumed.
Parse parseAll(std::vector<std::string> words, RunOptions& options, int& lastIndex) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(&word[0]);
    }
    lastIndex = 0;
    Parse result = options.parse(static_cast<int>(argv.size()), argv.data(), lastIndex);
    return result;
}

TEST(RunOptionsTest, ReadsScreenshotTimeAndTaps) {
    RunOptions options;
    int index = 0;
    EXPECT_EQ(parseAll({"--screenshot", "out.png"}, options, index), Parse::TAKEN);
    // Index 1 shows that the value after the option was consumed as well.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(parseAll({"--after", "1.5"}, options, index), Parse::TAKEN);
    EXPECT_EQ(parseAll({"--touch", "360,600.5@0.25"}, options, index), Parse::TAKEN);
    EXPECT_EQ(parseAll({"--touch", "0,0@2"}, options, index), Parse::TAKEN);
    // A second point after ">" turns the tap into a drag from (100, 200) to (175, 200); the time
    // still follows "@".
    EXPECT_EQ(parseAll({"--touch", "100,200>175,200@3"}, options, index), Parse::TAKEN);
    EXPECT_EQ(options.screenshotPath, "out.png");
    EXPECT_TRUE(options.wantsScreenshot());
    EXPECT_FLOAT_EQ(options.screenshotAfterSeconds, 1.5f);
    ASSERT_EQ(options.taps.size(), 3u);
    EXPECT_EQ(options.taps[0].designPoint, Vec2(360.f, 600.5f));
    EXPECT_FLOAT_EQ(options.taps[0].atSeconds, 0.25f);
    EXPECT_FALSE(options.taps[0].isDrag);
    EXPECT_FLOAT_EQ(options.taps[1].atSeconds, 2.f);
    EXPECT_TRUE(options.taps[2].isDrag);
    EXPECT_EQ(options.taps[2].designPoint, Vec2(100.f, 200.f));
    EXPECT_EQ(options.taps[2].dragTo, Vec2(175.f, 200.f));
    EXPECT_FLOAT_EQ(options.taps[2].atSeconds, 3.f);
}

TEST(RunOptionsTest, ReadsTheWindowSizeFullscreenAndMute) {
    RunOptions options;
    int index = 0;
    EXPECT_EQ(options.windowWidth, 0);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.mute);
    EXPECT_EQ(parseAll({"--windowed", "600x1000"}, options, index), Parse::TAKEN);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(parseAll({"--mute"}, options, index), Parse::TAKEN);
    // This option has no value, so the index stays on the option itself.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(options.windowWidth, 600);
    EXPECT_EQ(options.windowHeight, 1000);
    EXPECT_TRUE(options.mute);

    RunOptions fullscreen;
    EXPECT_EQ(parseAll({"--fullscreen"}, fullscreen, index), Parse::TAKEN);
    EXPECT_TRUE(fullscreen.fullscreen);
    // A window and the whole screen at once cannot both be had.
    ::testing::internal::CaptureStderr();
    // The clash is refused in either order: this object already holds fullscreen, and the one in
    // the next check already holds a window size.
    EXPECT_EQ(parseAll({"--windowed", "480x800"}, fullscreen, index), Parse::INVALID);
    EXPECT_EQ(parseAll({"--fullscreen"}, options, index), Parse::INVALID);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("choose one"), std::string::npos);
}

TEST(RunOptionsTest, RefusesMalformedValuesAndLeavesOtherOptions) {
    // Times have an inclusive upper limit: 3600 is taken, while 3600.5 and 3601 are refused.
    // Infinity, NaN and 1e308 are valid spellings of floating-point numbers, so reading a number
    // successfully is not enough; its range has to be checked too.
    const ParseCase cases[] = {
        {{"--touch", "360@1"}, Parse::INVALID},
        {{"--touch", "1,2"}, Parse::INVALID},
        {{"--touch", "1,2@-1"}, Parse::INVALID},
        {{"--touch", "a,2@1"}, Parse::INVALID},
        {{"--touch", "1,2@1s"}, Parse::INVALID},
        {{"--after", "soon"}, Parse::INVALID},
        {{"--touch", "1,2>3@1"}, Parse::INVALID},
        {{"--touch", "1,2>3,4"}, Parse::INVALID},
        {{"--after", "-2"}, Parse::INVALID},
        {{"--after"}, Parse::INVALID},
        {{"--screenshot"}, Parse::INVALID},
        {{"--screenshot", ""}, Parse::INVALID},
        {{"--after", "3600.5"}, Parse::INVALID},
        {{"--after", "inf"}, Parse::INVALID},
        {{"--after", "nan"}, Parse::INVALID},
        {{"--after", "1e308"}, Parse::INVALID},
        {{"--touch", "1,2@3601"}, Parse::INVALID},
        {{"--after", "3600"}, Parse::TAKEN},
        {{"--data-dir", "x"}, Parse::NOT_MINE},
        {{"--list-levels"}, Parse::NOT_MINE},
        {{"--windowed"}, Parse::INVALID},
        {{"--windowed", "480"}, Parse::INVALID},
        {{"--windowed", "480x"}, Parse::INVALID},
        {{"--windowed", "x800"}, Parse::INVALID},
        {{"--windowed", "480x800px"}, Parse::INVALID},
        {{"--windowed", "-480x800"}, Parse::INVALID},
        {{"--windowed", "480x0"}, Parse::INVALID},
        {{"--windowed", "480x99999"}, Parse::INVALID},
        {{"--windowed", "480 x 800"}, Parse::INVALID},
    };
    for (const ParseCase& c : cases) {
        // Fresh options for each case keep an accepted value from affecting the next verdict, as a
        // stored window size would.
        RunOptions options;
        int index = 0;
        ::testing::internal::CaptureStderr();
        const Parse result = parseAll(c.words, options, index);
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << c.words[0] << " " << (c.words.size() > 1 ? c.words[1] : "");
        // An error message must appear for INVALID and for nothing else, so an option that belongs
        // to another parser passes silently.
        EXPECT_EQ(error.empty(), c.result != Parse::INVALID) << error;
        // A refused touch must not leave a half-read tap behind.
        EXPECT_TRUE(options.taps.empty());
    }
}

}  // namespace
}  // namespace qz
