/*
 * Checks how WebOptions reads the words made from a page's address: options taken, numbers refused
 * with a message in the form name=value, and unknown names passed over. Each test hands its words
 * to parse, which builds an argv around them and returns the result, the filled options and the
 * problem text together.
 */
#include "WebOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    bool ok = false;
    WebOptions options;
    std::string problem;
};

// The words the page makes of its address, after the program's name.
Parsed parse(std::vector<std::string> words) {
    // argv points into program and words themselves, so both have to outlive the call to
    // options.parse.
    std::vector<char*> argv;
    std::string program = "quenzel";
    argv.push_back(program.data());
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    Parsed parsed;
    testing::internal::CaptureStderr();
    parsed.ok = parsed.options.parse(static_cast<int>(argv.size()), argv.data(), parsed.problem);
    testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(WebOptionsTest, TheAddressOptionsAreTaken) {
    const Parsed parsed =
        parse({"--level", "3", "--seed", "7", "--no-ads", "--mute", "--report-play"});
    ASSERT_TRUE(parsed.ok) << parsed.problem;
    EXPECT_EQ(parsed.options.level, 3);
    EXPECT_EQ(parsed.options.seed, 7);
    EXPECT_FALSE(parsed.options.adsAvailable);
    EXPECT_TRUE(parsed.options.mute);
    EXPECT_TRUE(parsed.options.reportPlay);

    // The defaults 0 and -1 lie outside the accepted ranges, 1 to 9999 and 0 to 2147483647, so
    // they can't be mistaken for a given value.
    const Parsed none = parse({});
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(none.options.level, 0) << "the whole game from its title";
    EXPECT_EQ(none.options.seed, -1);
    EXPECT_TRUE(none.options.adsAvailable);
}

TEST(WebOptionsTest, ANumberOutOfRangeIsSaidInTheAddressesTerms) {
    // 2147483648 is one past the largest 32-bit int, and a --level with nothing after it counts as
    // an empty value.
    const struct {
        std::vector<std::string> words;
        const char* said;
    } cases[] = {
        {{"--level", "0"}, "level=0: give a whole number from 1 to 9999"},
        {{"--level", "10000"}, "level=10000: give a whole number from 1 to 9999"},
        {{"--level", "abc"}, "level=abc:"},
        {{"--level", "3x"}, "level=3x:"},
        {{"--level"}, "level=: give"},
        {{"--seed", "-1"}, "seed=-1: give a whole number from 0 to 2147483647"},
        {{"--seed", "2147483648"}, "seed=2147483648:"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        EXPECT_FALSE(parsed.ok) << c.words[0];
        EXPECT_NE(parsed.problem.find(c.said), std::string::npos) << parsed.problem;
    }
}

TEST(WebOptionsTest, NamesTheGameDoesNotKnowAreLeftAlone) {
    // --utm_source brings a value along and --fbclid ends the list without one; neither may
    // disturb the --level between them.
    const Parsed parsed = parse({"--utm_source", "news", "--level", "5", "--fbclid"});
    ASSERT_TRUE(parsed.ok) << parsed.problem;
    EXPECT_EQ(parsed.options.level, 5);
}

}  // namespace
