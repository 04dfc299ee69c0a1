/*
 * Brings levels to their end and checks what follows: the win animation, the bonus time that turns
 * unspent moves or seconds into striped candies and sets them off, and the final state. Tests
 * force the outcome by editing targets and moves, call `checkGameEnd` and step frames until a flag
 * changes. The phases are read from static flags that outlive a board, so `play` clears the old
 * scene and the play state before a new level starts. A callback on the board records the moves
 * left at each conversion.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "core/CandyList.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "level/Level.h"
#include "scene/GameState.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr float kFrame = 1.f / 60.f;
// The win animation is recognised among the board's children by this z order.
constexpr int kWinAnimationZ = 15;
// The win animation runs 90 frames; the bonus time of a big board takes a few seconds more.
constexpr int kManyFrames = 60 * 60;

// No line, several moves.
const std::vector<std::vector<int>> kColours = {
    {4, 1, 2, 3, 4}, {4, 2, 1, 3, 1}, {3, 2, 4, 1, 1}, {3, 3, 1, 2, 3}, {2, 4, 3, 3, 2}};

TestLevel smallLevel() {
    TestLevel description;
    description.height = 5;
    description.width = 5;
    description.candies = kColours;
    description.moves = 40;
    description.targets = {{1, 99}};
    return description;
}

enum class Phase { Playing, Ended, WinAnimation, BonusTime, Broken };

// The win animation and the bonus time must not overlap. Both flags at once give Broken, which no
// expected list contains, so such a frame fails the phase test.
Phase phase() {
    if (!GameState::_isEnded) {
        return Phase::Playing;
    }
    if (GameState::_isEndedAnimation) {
        return GameState::_isBonusTime ? Phase::Broken : Phase::WinAnimation;
    }
    return GameState::_isBonusTime ? Phase::BonusTime : Phase::Ended;
}

bool isStripe(int id) {
    return isStripedCandy(id);
}

class LevelEndTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // This flag belongs to no single board, so a value left by an earlier test would carry
        // over.
        BoardInternals::bonusConverted() = false;
    }

    // The board of the level, waiting for the player's first swap.
    void playUntilWaiting(const TestLevel& description) {
        play(description);
        ASSERT_TRUE(stepUntil([this] { return board->state == Board::State::Waiting; }));
    }

    // The previous level's board leaves with its scene first, as when the player leaves a level,
    // so it cannot end again under the new level's flags.
    void play(const TestLevel& description) {
        Director::getInstance()->reset();
        resetPlayState();
        // Earlier levels stay in the list as long as the fixture lives, since their boards were
        // given bare pointers to them.
        levels.push_back(description.build());
        level = levels.back().get();
        ASSERT_NE(level, nullptr);
        board = Board::createWithLevel(level);
        ASSERT_NE(board, nullptr);
        Scene* scene = Scene::create();
        scene->addChild(board);
        runner.runScene(scene);
    }

    // Every target met with `movesLeft` to spend; the board takes it as a win at once.
    void win(int movesLeft) {
        // A target count is what is still to be collected, so 0 means met.
        for (int i = 0; i < level->targetCount; ++i) {
            level->targets[i].count = 0;
        }
        level->movesLeft = movesLeft;
        ASSERT_TRUE(board->checkGameEnd());
    }

    // The condition is read again after the loop, so success on the final frame counts. It can run
    // twice on the same frame and should therefore have no side effects.
    bool stepUntil(const std::function<bool()>& done, int frames = kManyFrames) {
        for (int i = 0; i < frames && !done(); ++i) {
            runner.step();
        }
        return done();
    }

    void finishWinAnimation() {
        ASSERT_TRUE(stepUntil([] { return !GameState::_isEndedAnimation; }));
    }

    Node* winAnimation() const {
        for (Node* child : board->getChildren()) {
            if (child->getLocalZOrder() == kWinAnimationZ) {
                return child;
            }
        }
        return nullptr;
    }

    int count(const std::function<bool(int)>& kind) const {
        int found = 0;
        for (int row = 0; row < board->rows; ++row) {
            for (int col = 0; col < board->cols; ++col) {
                const CandySprite* candy = board->candies[row][col];
                // Empty cells and dead candies are ruled out before `kind` sees a type.
                found += candy != nullptr && !candy->dead && kind(candy->type) ? 1 : 0;
            }
        }
        return found;
    }

    // The moves left each time the counter is told, with the frame it was told in.
    struct CounterCall {
        int frame;
        int movesLeft;
    };
    void recordCounter() {
        board->stepCallback = [this] { counter.push_back({frame, level->movesLeft}); };
    }
    // The number goes up after the step, so a call made during the first step is recorded as frame
    // 0.
    void stepCounted() {
        runner.step();
        ++frame;
    }

    std::vector<std::unique_ptr<Level>> levels;
    Level* level = nullptr;
    Board* board = nullptr;
    std::vector<CounterCall> counter;
    int frame = 0;
};

TEST_F(LevelEndTest, WinAnimationPlaysOnceOverTheBoardThenEveryColourMayDrop) {
    TestLevel threeColours = smallLevel();
    // Three bits allow three colours during play; once the win animation is over, the list must
    // hold all six, 1 to 6.
    threeColours.colorBits = 0x07;
    playUntilWaiting(threeColours);
    win(3);
    Node* animation = winAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getPosition(), Vec2(360, 600));
    EXPECT_TRUE(GameState::_isEndedAnimation);
    // 90 frames are 1.5 s: at 1.4 s the animation still runs, at 1.6 s it is gone and bonus time
    // has begun.
    runner.runFor(1.4f);
    EXPECT_TRUE(GameState::_isEndedAnimation);
    EXPECT_EQ(level->movesLeft, 3) << "no move is spent while the animation plays";
    runner.runFor(0.2f);
    EXPECT_FALSE(GameState::_isEndedAnimation);
    EXPECT_EQ(winAnimation(), nullptr);
    EXPECT_TRUE(GameState::_isBonusTime);
    ASSERT_EQ(level->colorCount, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(level->colors[i], i + 1);
    }
}

TEST_F(LevelEndTest, MovesLeftBecomeStripesOneByOneThenFiveGoOffAQuarterSecondApart) {
    playUntilWaiting(smallLevel());
    win(7);
    finishWinAnimation();
    recordCounter();
    // Stops once explosions are first queued, so `frame` marks the end of the wait that follows
    // the last conversion.
    while (frame < kManyFrames && BoardInternals(*board).explosionLists().isEmpty()) {
        stepCounted();
    }
    ASSERT_EQ(counter.size(), 7u);
    for (size_t i = 0; i < counter.size(); ++i) {
        EXPECT_EQ(counter[i].movesLeft, 6 - static_cast<int>(i));
        if (i > 0) {
            // Conversions come 0.1 s apart, give or take one frame and some rounding.
            EXPECT_NEAR((counter[i].frame - counter[i - 1].frame) * kFrame, 0.1f, kFrame + 1e-4f);
        }
    }
    EXPECT_EQ(count(isStripe), 7);
    EXPECT_NEAR((frame - counter.back().frame) * kFrame, 0.8f, 2 * kFrame + 1e-4f);
    const List<CandyList*>& queued = BoardInternals(*board).explosionLists();
    // Seven stripes are on the board but five are queued at first, with delays of 0, 0.25, 0.5,
    // 0.75 and 1 s. The other two must also go off before bonus time ends.
    ASSERT_EQ(queued.count, 5);
    for (int i = 0; i < 5; ++i) {
        const CandyList* list = queued[i];
        EXPECT_FLOAT_EQ(list->delay, 0.25f * i);
        EXPECT_EQ(list->reason, ExplosionReason::SpecialEffect);
        ASSERT_EQ(list->candies.count, 1);
        EXPECT_TRUE(isStripe(list->candies[0]->type));
    }
    ASSERT_TRUE(stepUntil([] { return !GameState::_isBonusTime; }));
    EXPECT_EQ(level->movesLeft, 0);
    EXPECT_EQ(count(isStripe), 0) << "every stripe has gone off";
}

TEST_F(LevelEndTest, EachStepConvertsAtMostThirtyAndTimedLevelsFiveSecondsPerCandy) {
    struct Case {
        const char* name;
        bool timed;
        int left;
        std::vector<int> firstStep;  // what the counter shows after each conversion
        int laterCalls;              // conversions in later steps
    };
    // The values 34 down to 5 are thirty calls, one full step; the five moves still left are
    // converted in later steps.
    std::vector<int> thirtyFive;
    for (int left = 34; left >= 5; --left) {
        thirtyFive.push_back(left);
    }
    // A timed level pays 5 s per candy: 12 gives 7, then 2, and the third candy takes the
    // remaining 2 s to reach 0.
    const Case cases[] = {
        {"timed, 12 s", true, 12, {7, 2, 0}, 0},
        {"35 moves", false, 35, thirtyFive, 5},
    };
    for (const Case& c : cases) {
        TestLevel big;
        big.height = 9;
        big.width = 9;
        big.timeLimited = c.timed;
        big.moves = 60;
        big.targets = {{1, 999}};
        play(big);
        counter.clear();
        frame = 0;
        win(c.left);
        finishWinAnimation();
        recordCounter();
        while (frame < kManyFrames && BoardInternals(*board).explosionLists().isEmpty()) {
            stepCounted();
        }
        std::vector<int> shown;
        for (const CounterCall& call : counter) {
            shown.push_back(call.movesLeft);
        }
        EXPECT_EQ(shown, c.firstStep) << c.name;
        EXPECT_EQ(count(isStripe), static_cast<int>(c.firstStep.size())) << c.name;
        ASSERT_TRUE(stepUntil([] { return !GameState::_isBonusTime; })) << c.name;
        EXPECT_EQ(counter.size(), c.firstStep.size() + c.laterCalls) << c.name;
        EXPECT_EQ(level->movesLeft, 0) << c.name;
    }
}

// At 0.1 s per conversion the largest int would not be used up in any sensible time, so the count
// is capped at 50 candies and the rest is dropped: the moves left still end at 0. With 49, each
// move becomes a conversion.
TEST_F(LevelEndTest, BonusTimeSpendsAtMostFiftyMovesOrBlocksOfSecondsWhateverIsLeft) {
    struct Case {
        const char* name;
        bool timed;
        int left;
        int conversions;
    };
    const Case cases[] = {
        {"moves beyond use", false, 2147483647, 50},
        {"seconds beyond use", true, 2147483647, 50},
        {"just under the cap", false, 49, 49},
    };
    for (const Case& c : cases) {
        TestLevel big;
        big.height = 9;
        big.width = 9;
        big.timeLimited = c.timed;
        big.targets = {{1, 999}};
        play(big);
        counter.clear();
        win(c.left);
        finishWinAnimation();
        recordCounter();
        ASSERT_TRUE(stepUntil([] { return !GameState::_isBonusTime; }, 2 * kManyFrames))
            << c.name << ": bonus time still running with " << level->movesLeft << " left";
        EXPECT_EQ(static_cast<int>(counter.size()), c.conversions) << c.name;
        EXPECT_EQ(level->movesLeft, 0) << c.name;
    }
}

TEST_F(LevelEndTest, SpecialsAlreadyOnTheBoardGoOffBeforeAnyMoveIsSpent) {
    TestLevel specials = smallLevel();
    specials.candies[0][1] = kCandyRowStripeBase + 1;
    specials.candies[4][0] = kCandyAreaBombBase + 2;
    specials.candies[2][2] = kCandyColorBomb;
    playUntilWaiting(specials);
    win(4);
    finishWinAnimation();
    recordCounter();
    // The queue fills with the three specials while the counter has not been told once, so no move
    // was converted before them.
    ASSERT_TRUE(stepUntil([this] { return !BoardInternals(*board).explosionLists().isEmpty(); }));
    EXPECT_TRUE(counter.empty());
    EXPECT_EQ(level->movesLeft, 4);
    const List<CandyList*>& queued = BoardInternals(*board).explosionLists();
    ASSERT_EQ(queued.count, 3);
    for (const CandyList* list : queued) {
        ASSERT_EQ(list->candies.count, 1);
        EXPECT_TRUE(isSpecialCandy(list->candies[0]->type));
    }
}

// Bonus time appears only when a win leaves moves to spend. A lost level goes straight to Ended,
// even with 3 moves left.
TEST_F(LevelEndTest, FlagsFollowThePhasesOfTheEnd) {
    using P = Phase;
    struct Case {
        const char* name;
        bool targetsMet;
        int movesLeft;
        bool limitReached;
        std::vector<Phase> phases;
    };
    const Case cases[] = {
        {"won with moves left",
         true,
         3,
         false,
         {P::Playing, P::WinAnimation, P::BonusTime, P::Ended}},
        {"last move meets every target", true, 0, true, {P::Playing, P::WinAnimation, P::Ended}},
        {"out of moves", false, 0, true, {P::Playing, P::Ended}},
        {"pig escaped or bomb went off", false, 3, true, {P::Playing, P::Ended}},
    };
    for (const Case& c : cases) {
        playUntilWaiting(smallLevel());
        std::vector<Phase> seen = {phase()};
        level->targets[0].count = c.targetsMet ? 0 : 5;
        level->movesLeft = c.movesLeft;
        level->isLimitReached = c.limitReached;
        EXPECT_TRUE(board->checkGameEnd()) << c.name;
        EXPECT_EQ(board->state, Board::State::Ended) << c.name;
        EXPECT_EQ(winAnimation() != nullptr, c.targetsMet) << c.name;
        for (int i = 0; i < kManyFrames; ++i) {
            // Looks before each step and keeps only changes, so the phase set by `checkGameEnd`
            // itself is seen too and a long phase appears once.
            if (seen.back() != phase()) {
                seen.push_back(phase());
            }
            runner.step();
        }
        EXPECT_EQ(seen, c.phases) << c.name;
        EXPECT_EQ(count(isStripe), 0) << c.name;
    }
}

// Chocolate does not become a stripe, so bonus time must give up within 60 frames instead of
// waiting for a candy to convert, and the 5 moves stay unspent.
TEST_F(LevelEndTest, BonusTimeEndsWhenNothingCanBeConverted) {
    TestLevel obstacles = smallLevel();
    for (auto& row : obstacles.candies) {
        for (int& candy : row) {
            candy = kCandyChocolate;
        }
    }
    play(obstacles);
    win(5);
    finishWinAnimation();
    EXPECT_TRUE(GameState::_isBonusTime);
    EXPECT_TRUE(stepUntil([] { return !GameState::_isBonusTime; }, 60));
    EXPECT_TRUE(GameState::_isEnded);
    EXPECT_EQ(level->movesLeft, 5);
}

}  // namespace
}  // namespace qz
