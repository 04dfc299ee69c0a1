#include <cstdlib>

#include <gtest/gtest.h>

#include "core/GameRandom.h"

namespace {
// 2147483647 turns the seeding LCG to 0 at once; the last two are read by glibc as negative.
const unsigned kSeeds[] = {0, 1, 7, 2147483647u, 3000000000u, 4294967295u};
}  // namespace

#ifdef __GLIBC__
TEST(GameRandom, DrawsWhatGlibcRandDrawsAfterTheSameSeed) {
    for (unsigned seed : kSeeds) {
        std::srand(seed);
        GameRandom::seed(seed);
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(GameRandom::next(), std::rand()) << "seed " << seed << ", draw " << i;
        }
    }
}
#endif

// glibc's first draws after srand(1), so that this holds where there is no glibc to ask.
TEST(GameRandom, SeedsZeroAndOneStartAsGlibcDoes) {
    for (unsigned seed : {0u, 1u}) {
        GameRandom::seed(seed);
        EXPECT_EQ(GameRandom::next(), 1804289383) << seed;
        EXPECT_EQ(GameRandom::next(), 846930886) << seed;
        EXPECT_EQ(GameRandom::next(), 1681692777) << seed;
    }
}

TEST(GameRandom, ReseedingRestartsTheSequence) {
    for (unsigned seed : kSeeds) {
        GameRandom::seed(seed);
        int first[40];
        for (int& draw : first) {
            draw = GameRandom::next();
        }
        GameRandom::seed(seed);
        for (int expected : first) {
            EXPECT_EQ(GameRandom::next(), expected) << seed;
        }
    }
}
