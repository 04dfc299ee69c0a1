/*
 * Drives explosions on small boards, mostly a single row, and checks what they leave behind:
 * covers, cake stages, goal counts, sounds, flights and pools. A test usually describes its board
 * as candy codes, build() turns them into a live Board, and the test then explodes candies and
 * reads the public state. Anything that takes time, such as a flight to a goal or an effect on
 * show, moves on only when runFor() steps the director. The board is given a bare pointer to the
 * level, so build() releases the old board before it replaces the level.
 */
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "board/ChocolateCandySprite.h"
#include "board/PigCandySprite.h"
#include "board/TimebombCandySprite.h"
#include "data/SoundManager.h"
#include "engine/actions/ScaleTo.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "level/Level.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr float kFrame = 1.f / 60.f;
const Vec2 kGoalIcon(600.f, 1150.f);

// A board whose actions run but whose turn cycle does not, so each test drives the explosions.
class CandyBehaviourTest : public BoardFixture {
  protected:
    void TearDown() override {
        releaseBoard();
        BoardFixture::TearDown();
    }

    Board* build(const TestLevel& description) {
        releaseBoard();
        level = description.build();
        EXPECT_NE(level, nullptr);
        for (Vec2& icon : level->targetPositions) {
            icon = kGoalIcon;
        }
        board = Board::createWithLevel(level.get());
        // This reference keeps the board alive through the pool clear below; the matching release
        // is in releaseBoard().
        board->retain();
        // Only the pools and the board's layers hold the sprites from here on.
        AutoreleasePool::getInstance()->clear();
        board->onEnter();
        // Sounds recorded while the board was being made are dropped, so effectsPlayed() lists
        // only what the test causes.
        audio->clearCalls();
        return board;
    }
    // Does nothing without a board and nulls the pointer afterwards, so a test, build() and
    // TearDown() can all call it.
    void releaseBoard() {
        if (board != nullptr) {
            board->onExit();
            board->release();
            board = nullptr;
        }
    }

    static TestLevel row(std::vector<int> candies, std::vector<std::pair<int, int>> targets = {}) {
        TestLevel given;
        given.height = 1;
        // The width is read before the vector is moved from on the next line.
        given.width = static_cast<int>(candies.size());
        given.candies = {std::move(candies)};
        given.targets = std::move(targets);
        return given;
    }

    // Steps whole frames until the summed time reaches the request, so it may overrun by up to one
    // frame. The tests leave a margin around a deadline, such as 0.9 s and 1.1 s around a landing.
    static void runFor(float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame) {
            Director::getInstance()->mainLoop(kFrame);
        }
    }

    // A fresh candy 1 at (row, col) explodes as part of a line.
    void matchAt(int row, int col) {
        CandySprite* candy = board->addNewCandy(row, col, static_cast<CandyAndTargetID>(1), 0);
        ASSERT_NE(candy, nullptr);
        EXPECT_TRUE(candy->explode(ExplosionReason::Matched));
    }

    int goalLeft(int index = 0) const { return level->targets[index].count; }

    // Back in its pool, held by the pool alone.
    void expectPooledOnce(CandySprite* candy, int pool) const {
        // Counts the entries instead of stopping at the first, because a candy returned twice
        // would be listed twice and could be handed out to two owners.
        int found = 0;
        for (CandySprite* idle : *spawn->getCandyPool(pool)) {
            found += idle == candy ? 1 : 0;
        }
        EXPECT_EQ(found, 1) << "pool " << pool;
        EXPECT_EQ(candy->getParent(), nullptr);
        EXPECT_EQ(candy->getReferenceCount(), 1u);
    }

    std::unique_ptr<Level> level;
    Board* board = nullptr;
};

TEST_F(CandyBehaviourTest, EachKindAnswersTheBehaviourQuestions) {
    struct Case {
        int id;
        bool fixed, explodable, movable, byNeighbour, toNeighbours;
    };
    // Columns follow the struct: fixed, explodable, movable, hit by a neighbour, hits its
    // neighbours. Of these kinds only 79 and 81 refuse to explode.
    const Case cases[] = {
        {90, false, true, false, false, false},  {3, false, true, true, false, true},
        {12, false, true, true, false, true},    {34, false, true, true, false, true},
        {41, false, true, true, false, true},    {55, false, true, true, false, true},
        {66, false, true, true, false, true},    {71, false, true, true, false, true},
        {72, false, true, true, true, false},    {75, false, true, false, true, false},
        {78, false, true, false, true, false},   {79, false, false, true, false, false},
        {81, false, false, false, false, false}, {86, true, true, false, true, false},
        {87, true, true, false, false, false},   {89, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        CandySprite* candy = spawn->spawnCandySprite(static_cast<CandyAndTargetID>(c.id), nullptr);
        ASSERT_NE(candy, nullptr) << c.id;
        EXPECT_EQ(candy->isFixed(), c.fixed) << c.id;
        EXPECT_EQ(candy->isExplodable(), c.explodable) << c.id;
        EXPECT_EQ(candy->isMovable(), c.movable) << c.id;
        EXPECT_EQ(candy->isExplodableByNeighbor(), c.byNeighbour) << c.id;
        EXPECT_EQ(candy->isEffectiveToNeighbors(), c.toNeighbours) << c.id;
        if (!c.explodable) {
            EXPECT_FALSE(candy->explode(ExplosionReason::Matched)) << c.id;
            EXPECT_FALSE(candy->dead) << c.id;
        }
        spawn->returnCandySprite(candy);
    }
}

TEST_F(CandyBehaviourTest, CakeLosesAStagePerHitAndCountsEachForTheCakeGoal) {
    build(row({75}, {{73, 3}}));
    CandySprite* cake = board->candies[0][0];
    // The first two hits take the type from 75 to 74 to 73 and count at once, 3 to 2 to 1. The
    // third kills the cake: the type stays 73 and the goal stays at 1 until the sprite has landed.
    const struct {
        bool gone;
        int typeAfter, goalAfter;
    } hits[] = {{false, 74, 2}, {false, 73, 1}, {true, 73, 1}};
    for (const auto& hit : hits) {
        EXPECT_EQ(cake->explode(ExplosionReason::Neighbor), hit.gone);
        EXPECT_EQ(cake->type, hit.typeAfter);
        EXPECT_EQ(goalLeft(), hit.goalAfter);
    }
    EXPECT_EQ(board->candies[0][0], nullptr);
    runFor(1.1f);
    EXPECT_EQ(goalLeft(), 0);
    EXPECT_EQ(board->dyingCount, 0);
    expectPooledOnce(cake, 12);
}

TEST_F(CandyBehaviourTest, OwnExplosionHitsOnlyTheTopCover) {
    struct Case {
        int code;
        std::vector<int> coversAfter;
        // brokenPool is the pool a broken cover returns to, or -1 when the hit only weakens it and
        // it stays on the cell.
        int iceLevel, coverCount, sound, brokenPool;
    };
    // Codes: hundreds 3 and 6 are one and two papers, 1 and 2 ice layers; a thousand locks it.
    const Case cases[] = {
        {601, {88}, 0, 0, 13, -1}, {301, {}, 0, 0, 13, 1},   {201, {85}, 1, 1, 10, -1},
        {101, {}, 0, 0, 10, 3},    {401, {88}, 0, 0, 10, 3}, {1001, {}, 0, 0, 12, 2},
        {1201, {86}, 2, 2, 12, 2},
    };
    // Code 401 is a paper under one ice layer: the explosion breaks the ice and leaves paper 88 as
    // it was. Code 1201 loses only its lock, so both ice layers remain and coverCount is 2. Papers
    // are not part of coverCount, as 601 ends with one paper and a count of 0.
    for (const Case& c : cases) {
        build(row({c.code}));
        Cell& cell = board->cells[0][0];
        // The back of covers is the top one, which the explosion meets first. The pointer is taken
        // now because a broken cover leaves the list.
        CandySprite* top = cell.covers.back();
        EXPECT_TRUE(board->candies[0][0]->explode(ExplosionReason::Matched)) << c.code;
        std::vector<int> after;
        for (const CandySprite* cover : cell.covers) {
            after.push_back(cover->type);
        }
        EXPECT_EQ(after, c.coversAfter) << c.code;
        EXPECT_EQ(cell.iceLevel, c.iceLevel) << c.code;
        EXPECT_EQ(cell.coverCount, c.coverCount) << c.code;
        EXPECT_EQ(effectsPlayed(), std::vector<int>{c.sound}) << c.code;
        if (c.brokenPool >= 0) {
            // Counting for no goal, it is back in its pool at once.
            expectPooledOnce(top, c.brokenPool);
            // Tearing the board down must not return the cover a second time, so the same check
            // has to hold again.
            releaseBoard();
            expectPooledOnce(top, c.brokenPool);
        }
    }
}

TEST_F(CandyBehaviourTest, PaperCountsOncePerLayer) {
    build(row({601, 1}, {{88, 2}}));
    CandySprite* paper = board->cells[0][0].covers.back();
    // Thinning the paper to 88 counts at once, 2 to 1, while the last layer counts only when its
    // flight ends.
    board->candies[0][0]->explode(ExplosionReason::Matched);
    EXPECT_EQ(paper->type, 88);
    EXPECT_EQ(goalLeft(), 1);
    matchAt(0, 0);
    EXPECT_TRUE(board->cells[0][0].covers.empty());
    EXPECT_EQ(paper->getParent(), board->effectLayer) << "flies to its goal";
    EXPECT_EQ(goalLeft(), 1);
    runFor(1.1f);
    EXPECT_EQ(goalLeft(), 0);
    EXPECT_EQ(effectsPlayed(), (std::vector<int>{13, 13}));
    expectPooledOnce(paper, 1);
}

TEST_F(CandyBehaviourTest, IceShieldsItsCandyFromNeighboursUntilItBreaks) {
    // 273 puts two ice layers over a cake at its last stage, 73, so a single hit that gets through
    // kills it and shows in dead.
    build(row({273, 1}));
    Cell& cell = board->cells[0][0];
    CandySprite* ice = cell.covers.back();
    CandySprite* cake = board->candies[0][0];
    matchAt(0, 1);
    EXPECT_EQ(ice->type, 85);
    EXPECT_EQ(cell.iceLevel, 1);
    EXPECT_EQ(cell.coverCount, 1);
    EXPECT_FALSE(cake->dead) << "shielded";
    matchAt(0, 1);
    EXPECT_TRUE(cell.covers.empty());
    EXPECT_EQ(cell.iceLevel, 0);
    EXPECT_EQ(cell.coverCount, 0);
    EXPECT_TRUE(cake->dead) << "the hit that breaks the ice reaches the cake";
    EXPECT_EQ(effectsPlayed(), (std::vector<int>{10, 10}));
    expectPooledOnce(ice, 3);
}

TEST_F(CandyBehaviourTest, ALockShieldsFromNeighboursUntilItsCellIsHit) {
    build(row({1075, 1}));
    Cell& cell = board->cells[0][0];
    CandySprite* cake = board->candies[0][0];
    matchAt(0, 1);
    EXPECT_EQ(cell.covers.size(), 1u) << "a lock ignores neighbours";
    EXPECT_EQ(cake->type, 75) << "shielded";
    // The cell is hit directly here, without a candy exploding in it. That removes the lock and
    // nothing else, so the cake is still at 75 and only the next neighbour explosion takes it to
    // 74.
    cell.onCandyExplosion(ExplosionReason::SpecialEffect);
    EXPECT_TRUE(cell.covers.empty());
    EXPECT_EQ(cell.coverCount, 0);
    EXPECT_EQ(cake->type, 75);
    matchAt(0, 1);
    EXPECT_EQ(cake->type, 74);
    EXPECT_EQ(effectsPlayed(), std::vector<int>{12});
}

TEST_F(CandyBehaviourTest, OnlyAMatchedExplosionSpreadsToTheFourSides) {
    // Cakes above and below, ice over a candy left, ice over a cake right; cakes and ice on the
    // diagonals; paper under the striped candy in the centre.
    const TestLevel given = [] {
        TestLevel grid;
        grid.candies = {{75, 75, 175}, {101, 312, 175}, {101, 75, 75}};
        return grid;
    }();
    struct Case {
        ExplosionReason reason;
        bool paperHit, spreads;
    };
    // The same candy explodes for three reasons: Neighbor leaves even the paper under it,
    // SpecialEffect tears that paper but stays in its cell, and Matched also reaches the four
    // sides.
    const Case cases[] = {{ExplosionReason::Neighbor, false, false},
                          {ExplosionReason::SpecialEffect, true, false},
                          {ExplosionReason::Matched, true, true}};
    for (const Case& c : cases) {
        build(given);
        const int reason = static_cast<int>(c.reason);
        EXPECT_TRUE(board->candies[1][1]->explode(c.reason)) << reason;
        EXPECT_EQ(board->cells[1][1].covers.empty(), c.paperHit) << reason;
        const int sideCake = c.spreads ? 74 : 75;
        EXPECT_EQ(board->candies[0][1]->type, sideCake) << reason;
        EXPECT_EQ(board->candies[2][1]->type, sideCake) << reason;
        EXPECT_EQ(board->candies[1][2]->type, sideCake) << "through its broken ice " << reason;
        EXPECT_EQ(board->cells[1][0].covers.empty(), c.spreads) << reason;
        EXPECT_EQ(board->cells[1][2].covers.empty(), c.spreads) << reason;
        EXPECT_EQ(board->candies[0][0]->type, 75) << reason;
        EXPECT_EQ(board->candies[2][2]->type, 75) << reason;
        EXPECT_EQ(board->cells[0][2].covers.size(), 1u) << reason;
        EXPECT_EQ(board->cells[2][0].covers.size(), 1u) << reason;
    }
}

TEST_F(CandyBehaviourTest, OnlyAGoalCandyFliesAndItsGoalCountsOnLanding) {
    build(row({1, 2}, {{1, 5}}));
    CandySprite* counted = board->candies[0][0];
    CandySprite* other = board->candies[0][1];
    other->explode(ExplosionReason::Matched);
    EXPECT_EQ(board->dyingCount, 0);
    expectPooledOnce(other, 4);

    counted->explode(ExplosionReason::Matched);
    // The cell is freed as soon as the candy starts flying, while dyingCount stays at 1 until it
    // lands.
    EXPECT_EQ(board->candies[0][0], nullptr);
    EXPECT_EQ(counted->getParent(), board->effectLayer);
    EXPECT_EQ(board->dyingCount, 1);
    runFor(0.9f);
    EXPECT_EQ(goalLeft(), 5);
    EXPECT_EQ(board->dyingCount, 1);
    runFor(0.2f);
    EXPECT_EQ(goalLeft(), 4);
    EXPECT_EQ(board->dyingCount, 0);
    // The pooled sprite keeps the position and scale it landed with, so the end of the flight can
    // still be read here.
    EXPECT_NEAR(counted->getPosition().x, kGoalIcon.x, 0.01f);
    EXPECT_NEAR(counted->getPosition().y, kGoalIcon.y, 0.01f);
    EXPECT_FLOAT_EQ(counted->getScale(), 0.5f);
    expectPooledOnce(counted, 4);
}

TEST_F(CandyBehaviourTest, SilentDeathNeitherCountsNorTouchesTheDyingCount) {
    build(row({1}, {{1, 5}}));
    CandySprite* candy = board->candies[0][0];
    // The silent flag wins over the goal: type 1 is a target, yet the candy does not fly and is
    // pooled at once.
    candy->explodeSelf(true);
    EXPECT_EQ(board->candies[0][0], nullptr);
    EXPECT_EQ(goalLeft(), 5);
    EXPECT_EQ(board->dyingCount, 0);
    expectPooledOnce(candy, 4);
}

TEST_F(CandyBehaviourTest, PigsAndChocolatesCountTheirBurstsOnce) {
    build(row({51, 78}));
    // The counters are static and keep their values between tests, so they are set to zero first.
    PigCandySprite::_burstCount = 0;
    ChocolateCandySprite::_burstCount = 0;
    for (int col = 0; col < 2; ++col) {
        CandySprite* candy = board->candies[0][col];
        candy->explodeSelf(false);
        candy->explodeSelf(false);
    }
    EXPECT_EQ(PigCandySprite::_burstCount, 1);
    EXPECT_EQ(ChocolateCandySprite::_burstCount, 1);
}

TEST_F(CandyBehaviourTest, EffectsStayForTheirTimeThenGoBackToTheirPool) {
    build(row({1}));
    for (bool pooled : {true, false}) {
        // The pooled round comes first, while the pool has no idle effect: the spawn makes a new
        // one, so returning it raises the count by one. With an idle one to take, the count would
        // only come back to where it was.
        const int idle = spawn->getEffectPool(1)->count;
        Node* effect = pooled ? spawn->spawnEffect(1) : Node::create();
        ASSERT_NE(effect, nullptr);
        // This extra reference keeps the node readable after the board lets go of it. At the end
        // the pooled effect has two, the pool's and this one, and the plain node has just this
        // one.
        effect->retain();
        bool called = false;
        board->showEffect(effect, Vec2(10.f, 20.f), 0.5f, 2.f, pooled, [&] { called = true; });
        EXPECT_EQ(effect->getParent(), BoardInternals(*board).effectClip());
        EXPECT_EQ(effect->getPosition(), Vec2(10.f, 20.f));
        EXPECT_FLOAT_EQ(effect->getScale(), 2.f * board->boardScale);
        runFor(0.45f);
        EXPECT_FALSE(called);
        runFor(0.1f);
        EXPECT_TRUE(called);
        EXPECT_EQ(effect->getParent(), nullptr);
        EXPECT_EQ(spawn->getEffectPool(1)->count, idle + (pooled ? 1 : 0));
        EXPECT_EQ(effect->getReferenceCount(), pooled ? 2u : 1u);
        effect->release();
    }
    // A candy off the board gives its effect straight back.
    CandySprite* loose = spawn->spawnCandySprite(static_cast<CandyAndTargetID>(2), board);
    loose->showEffect(spawn->spawnEffect(1), 1.f, 1.f, true, nullptr);
    EXPECT_EQ(spawn->getEffectPool(1)->count, 1);
    EXPECT_EQ(BoardInternals(*board).effectClip()->getChildrenCount(), 0);
    spawn->returnCandySprite(loose);
}

TEST_F(CandyBehaviourTest, ResetBehaviourPutsTheCandyBackInItsCell) {
    build(row({1, 2}));
    CandySprite* candy = board->candies[0][1];
    candy->setPosition(Vec2::ZERO);
    candy->setScale(3.f);
    // This action would pull the scale towards 5 over the next second, so the frames run below
    // show that the reset also stops it.
    candy->runAction(ScaleTo::create(1.f, 5.f));
    candy->resetBehaviour();
    runFor(0.2f);
    EXPECT_EQ(candy->getPosition(), board->getCellPosition(0, 1));
    EXPECT_FLOAT_EQ(candy->getScale(), board->candyScale);
}

TEST_F(CandyBehaviourTest, TimeBombCountsDownToItsBurst) {
    build(row({60041}));
    auto* bomb = dynamic_cast<TimebombCandySprite*>(board->candies[0][0]);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->timeLabel->getString(), "6");
    const size_t children = bomb->getChildrenCount();
    // The bomb starts at 6, and decTime() returns true while time remains. The warning shows from
    // 4 down, and the step to 0 returns false.
    const struct {
        const char* label;
        bool running, warning;
    } steps[] = {{"5", true, false}, {"4", true, true}, {"3", true, true},
                 {"2", true, true},  {"1", true, true}, {"0", false, true}};
    for (const auto& step : steps) {
        EXPECT_FALSE(bomb->isTimeOver()) << step.label;
        EXPECT_EQ(bomb->decTime(), step.running) << step.label;
        EXPECT_EQ(bomb->timeLabel->getString(), step.label);
        EXPECT_EQ(bomb->warningParticle->isVisible(), step.warning) << step.label;
    }
    EXPECT_TRUE(bomb->isTimeOver());
    ASSERT_EQ(bomb->getChildrenCount(), children + 1);
    // The last step adds one child, the burst, whose particles are its own children and are gone
    // after a second.
    const Node* burst = bomb->getChildren().back();
    EXPECT_EQ(burst->getPosition(),
              Vec2(board->candySize.width * 0.5f, board->candySize.height * 0.5f));
    EXPECT_GT(burst->getChildrenCount(), 0u);
    runFor(1.f);
    EXPECT_EQ(burst->getChildrenCount(), 0u) << "played once";
}

}  // namespace
}  // namespace qz
