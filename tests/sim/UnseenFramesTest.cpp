// The simulator draws nothing, so its particles and skeleton poses only keep their clocks; what
// the bots make of a level must not change for it.
#include <memory>
#include <sstream>
#include <string>

#include "board/BoardFixture.h"
#include "engine/core/Director.h"
#include "harness/BotRun.h"
#include "harness/LevelSource.h"
#include "level/Level.h"

namespace qz {
namespace {

class UnseenFramesTest : public BoardFixture {
  protected:
    void TearDown() override {
        Director::getInstance()->setFramesSeen(true);
        BoardFixture::TearDown();
    }

    RunResult play(int number, unsigned seed, bool seen) {
        Director::getInstance()->setFramesSeen(seen);
        std::unique_ptr<Level> level = campaign.make(number);
        EXPECT_NE(level, nullptr) << "level " << number;
        return level ? playRun(*level, seed, BotKind::Greedy) : RunResult{};
    }

    LevelSource campaign;
};

TEST_F(UnseenFramesTest, BotsPlayEveryLevelTheSameWhetherFramesAreSeenOrNot) {
    std::ostringstream err;
    ASSERT_TRUE(campaign.open(QZ_RESOURCE_DIR "/levels/levels.json", err)) << err.str();
    // Colour bombs, chocolate, question candies, a timed level and a mix with portals.
    for (int number : {5, 11, 20, 25, 43}) {
        for (unsigned seed = 0; seed < 2; ++seed) {
            const RunResult seen = play(number, seed, true);
            const RunResult unseen = play(number, seed, false);
            const std::string where =
                "level " + std::to_string(number) + ", seed " + std::to_string(seed);
            EXPECT_EQ(unseen.outcome, seen.outcome) << where;
            EXPECT_EQ(unseen.score, seen.score) << where;
            EXPECT_EQ(unseen.movesUsed, seen.movesUsed) << where;
            EXPECT_EQ(unseen.bonusScore, seen.bonusScore) << where;
            EXPECT_EQ(unseen.leftAtWin, seen.leftAtWin) << where;
            EXPECT_FALSE(seen.stuck) << where;
            EXPECT_GT(seen.movesUsed, 0) << where;
        }
    }
}

}  // namespace
}  // namespace qz
