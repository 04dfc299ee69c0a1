/*
 * Steps a board frame by frame through its cycle of exploding, dropping and waiting, and checks
 * what happens where one turn ends and the next begins. A test describes a level, plays it until
 * the board settles, changes something by hand and settles it again, then reads the move count,
 * the clock, the special candies or the end of the level. The first settling already begins turn
 * one, so most checks measure from there. Play state and burst counters are static, shared by the
 * boards of a test.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "board/ChocolateCandySprite.h"
#include "board/PigCandySprite.h"
#include "board/TimebombCandySprite.h"
#include "data/SoundManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "level/Level.h"
#include "scene/GameState.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr Board::State kExplode = Board::State::Explode;
constexpr Board::State kDrop = Board::State::Drop;
constexpr auto kPigClimbSound = SoundManager::ginger_win;

// No line, several moves; (0, 1) with its right neighbour makes a column of three 2s.
const std::vector<std::vector<int>> kColours = {
    {4, 1, 2, 3, 4}, {4, 2, 1, 3, 1}, {3, 2, 4, 1, 1}, {3, 3, 1, 2, 3}, {2, 4, 3, 3, 2}};

// One move goes when turn one begins, so a settled board shows 9 of the 10. The target asks for 99
// of a candy on a board of 25 cells, so that short tests do not win by accident.
TestLevel movesLevel() {
    TestLevel description;
    description.height = 5;
    description.width = 5;
    description.candies = kColours;
    description.moves = 10;
    description.targets = {{1, 99}};
    return description;
}

class TurnCycleTest : public BoardFixture {
  protected:
    // The board of the level, running in a scene that has not stepped it yet.
    Board* play(const TestLevel& description) {
        // Static play state outlives a board. The time bomb test, for one, loses its first level
        // and then expects the second not to have ended.
        resetPlayState();
        levels.push_back(description.build());
        level = levels.back().get();
        EXPECT_NE(level, nullptr);
        board = level != nullptr ? Board::createWithLevel(level) : nullptr;
        EXPECT_NE(board, nullptr);
        Scene* scene = Scene::create();
        scene->addChild(board);
        runner.runScene(scene);
        return board;
    }

    // False when the board has not reached the state within `frames`.
    bool stepUntil(Board::State wanted, int frames = 600) {
        // The state is tested before a frame is run, so a board already in the wanted state is not
        // stepped at all.
        for (int i = 0; i < frames && board->state != wanted; ++i) {
            runner.step();
        }
        return board->state == wanted;
    }

    // On return turn one has begun: turnCount is 1 and a move has been taken. A failed ASSERT
    // leaves just this helper, and the calling test goes on.
    void playUntilWaiting(const TestLevel& description) {
        play(description);
        ASSERT_TRUE(stepUntil(Board::State::Waiting));
    }

    // Settles the board again as after a swap or a booster.
    void settleAgain(Board::State wanted = Board::State::Waiting) {
        // The board has to leave Waiting first, or stepUntil would find the wanted state at once
        // and run no frame.
        board->state = kExplode;
        BoardInternals(*board).quietSteps() = 0;
        ASSERT_TRUE(stepUntil(wanted));
    }

    int count(const std::function<bool(int)>& kind) const {
        int found = 0;
        for (int row = 0; row < board->rows; ++row) {
            for (int col = 0; col < board->cols; ++col) {
                const CandySprite* candy = board->candies[row][col];
                found += candy != nullptr && kind(candy->type) ? 1 : 0;
            }
        }
        return found;
    }

    // Tests that loop play several levels. The earlier ones are kept until the fixture goes, as
    // their boards were given raw pointers, while `level` and `board` point to the latest.
    std::vector<std::unique_ptr<Level>> levels;
    Level* level = nullptr;
    Board* board = nullptr;
};

TEST_F(TurnCycleTest, BuiltBoardSettlesAfterFourQuietStepsAndBeginsTurnOne) {
    play(movesLevel());
    int callbacks = 0;
    board->stepCallback = [&callbacks] { ++callbacks; };
    // Explode and Drop alternate, and a step in which nothing happens adds one to the quiet count.
    // After four such steps the fifth begins the turn and sets the count back to 0.
    const std::pair<Board::State, int> stateAndQuietSteps[] = {
        {kExplode, 1}, {kDrop, 2}, {kExplode, 3}, {kDrop, 4}, {Board::State::Waiting, 0}};
    for (const auto& expected : stateAndQuietSteps) {
        runner.step();
        EXPECT_EQ(board->state, expected.first);
        EXPECT_EQ(BoardInternals(*board).quietSteps(), expected.second);
    }
    EXPECT_TRUE(board->acceptingInput);
    EXPECT_EQ(board->turnCount, 1);
    EXPECT_EQ(level->movesLeft, 9);
    EXPECT_EQ(callbacks, 1);
    runner.runFor(1.f);
    EXPECT_EQ(board->state, Board::State::Waiting);
    EXPECT_EQ(level->movesLeft, 9);
}

TEST_F(TurnCycleTest, AColourBombSetOffByAGroupOnTheBoardStrikesBeforeAnythingFalls) {
    // The row stripe's three go off on the first settling; its row reaches the colour bomb.
    TestLevel description = movesLevel();
    description.candies[0] = {11, 1, 1, 3, 71};
    play(description);
    bool lightningQueued = false;
    bool fellMeanwhile = false;
    const BoardInternals inside(*board);
    for (int frame = 0; frame < 600 && board->state != Board::State::Waiting; ++frame) {
        runner.step();
        // Both flags keep a true once seen, as the queue may be filled and emptied between the
        // first and last frame. Without this one, the check on falling would also pass if no
        // lightning had been queued.
        lightningQueued = lightningQueued || !inside.explosionLists().isEmpty();
        fellMeanwhile =
            fellMeanwhile || (!inside.explosionLists().isEmpty() && inside.movingCount() > 0);
    }
    EXPECT_TRUE(lightningQueued);
    EXPECT_FALSE(fellMeanwhile) << "candies fell while the lightning's targets waited";
    EXPECT_EQ(board->state, Board::State::Waiting);
    EXPECT_EQ(count([](int type) { return type == 71; }), 0);
}

TEST_F(TurnCycleTest, SwapChainSettlesFourStepsAfterTheLastDropThatMoved) {
    playUntilWaiting(movesLevel());
    const Vec2 from = board->getCellPosition(0, 1);
    runner.drag(from, from + Vec2(board->cellSize.width, 0.f), 4);
    std::vector<std::pair<Board::State, int>> log;
    // The board is in Waiting with turnCount 1 when the loop starts, so the state alone would end
    // it before the swap has played. Waiting for turn 2 as well covers the whole chain.
    for (int frame = 0;
         frame < 1200 && (board->turnCount < 2 || board->state != Board::State::Waiting); ++frame) {
        runner.step();
        const std::pair<Board::State, int> now(board->state, BoardInternals(*board).quietSteps());
        // Frames that change nothing are left out, so the log does not depend on how long a drop
        // takes.
        if (log.empty() || log.back() != now) {
            log.push_back(now);
        }
    }
    ASSERT_EQ(board->state, Board::State::Waiting);
    // A drop that moved something puts the count back to 0, so the four quiet steps start again
    // from there.
    const std::vector<std::pair<Board::State, int>> tail = {
        {kExplode, 0}, {kDrop, 1},    {kExplode, 2},
        {kDrop, 3},    {kExplode, 4}, {Board::State::Waiting, 0}};
    // Guards the iterator below, which would otherwise start before the beginning of a shorter
    // log.
    ASSERT_GE(log.size(), tail.size());
    const std::vector<std::pair<Board::State, int>> last(log.end() - tail.size(), log.end());
    EXPECT_EQ(last, tail);
    EXPECT_EQ(board->turnCount, 2);
    EXPECT_EQ(level->movesLeft, 8);
}

TEST_F(TurnCycleTest, TurnAfterABoosterTakesNoMoveAndTheNextOneDoes) {
    playUntilWaiting(movesLevel());
    // The flag lasts for one settling: the board clears it and reaches Waiting without counting a
    // turn, and the settling after that counts as usual.
    BoardInternals(*board).skipNextTurn() = true;
    settleAgain();
    EXPECT_FALSE(BoardInternals(*board).skipNextTurn());
    EXPECT_EQ(board->turnCount, 1);
    EXPECT_EQ(level->movesLeft, 9);
    settleAgain();
    EXPECT_EQ(board->turnCount, 2);
    EXPECT_EQ(level->movesLeft, 8);
}

TEST_F(TurnCycleTest, TimedLevelLosesOneSecondPerSecondEvenWhileMovingButNotWhilePaused) {
    TestLevel timed = movesLevel();
    timed.timeLimited = true;
    timed.moves = 30;
    play(timed);
    int callbacks = 0;
    board->stepCallback = [&callbacks] { ++callbacks; };
    // In a timed level movesLeft holds seconds, and the start of a turn takes nothing from it: 30
    // - 2 = 28. The extra half second keeps this and the later checks away from the moment of a
    // tick.
    runner.runFor(2.5f);
    EXPECT_EQ(board->state, Board::State::Waiting);
    EXPECT_EQ(level->movesLeft, 28);
    EXPECT_EQ(callbacks, 2);
    // Stands in for a candy on the move; the clock must go on while the board cannot.
    BoardInternals(*board).movingCount() = 1;
    runner.runFor(1.f);
    EXPECT_EQ(level->movesLeft, 27);
    BoardInternals(*board).movingCount() = 0;
    GameState::_isPaused = true;
    runner.runFor(3.f);
    EXPECT_EQ(level->movesLeft, 27);
    GameState::_isPaused = false;
    runner.runFor(1.f);
    EXPECT_EQ(level->movesLeft, 26);
    EXPECT_EQ(callbacks, 4);
}

TEST_F(TurnCycleTest, TimedLevelEndsWhenTheClockRunsOut) {
    TestLevel timed = movesLevel();
    timed.timeLimited = true;
    timed.moves = 2;
    play(timed);
    runner.runFor(1.5f);
    EXPECT_FALSE(GameState::_isEnded);
    runner.runFor(1.f);
    EXPECT_EQ(board->state, Board::State::Ended);
    EXPECT_TRUE(GameState::_isEnded);
    EXPECT_FALSE(GameState::_isEndedAnimation);
}

TEST_F(TurnCycleTest, LevelEndsWhenWonOrOutOfMovesOrLost) {
    struct Case {
        const char* name;
        bool targetsMet;
        int movesLeft;
        bool limitReached;
        bool ends;
    };
    const Case cases[] = {
        {"playing", false, 5, false, false},           {"out of moves", false, 0, false, true},
        {"bomb or pig", false, 5, true, true},         {"won", true, 5, false, true},
        {"won on the last move", true, 0, true, true},
    };
    for (const Case& c : cases) {
        play(movesLevel());
        // Set without running a frame, so that the values written below are what checkGameEnd
        // judges.
        board->state = Board::State::Waiting;
        level->targets[0].count = c.targetsMet ? 0 : 5;
        level->movesLeft = c.movesLeft;
        level->isLimitReached = c.limitReached;
        EXPECT_EQ(board->checkGameEnd(), c.ends) << c.name;
        EXPECT_EQ(board->state, c.ends ? Board::State::Ended : Board::State::Waiting) << c.name;
        EXPECT_EQ(GameState::_isEnded, c.ends) << c.name;
        // The flag is set for a win alone. In the last case the moves are gone and the limit is
        // reached too, yet meeting the targets counts first.
        EXPECT_EQ(GameState::_isEndedAnimation, c.ends && c.targetsMet) << c.name;
    }
}

TEST_F(TurnCycleTest, ChocolateSpreadsToOneNeighbourUnlessChocolateWasEaten) {
    struct Case {
        int burstsThisTurn;
        int chocolates;
        int target;
    };
    // With no chocolate burst, one neighbour turns to chocolate and the target grows from 5 to 6,
    // as there is one more to clear. A single burst in the turn stops both.
    const Case cases[] = {{0, 2, 6}, {1, 1, 5}};
    for (const Case& c : cases) {
        TestLevel chocolate = movesLevel();
        chocolate.candies[0][0] = kCandyChocolate;
        chocolate.targets = {{kCandyChocolate, 5}};
        playUntilWaiting(chocolate);
        auto isChocolate = [](int id) { return id == kCandyChocolate; };
        EXPECT_EQ(count(isChocolate), 1) << "nothing spreads before the first turn";
        ChocolateCandySprite::_burstCount = c.burstsThisTurn;
        settleAgain();
        EXPECT_EQ(count(isChocolate), c.chocolates) << c.burstsThisTurn;
        EXPECT_EQ(level->targets[0].count, c.target) << c.burstsThisTurn;
        // The chocolate stands in the corner (0, 0), so these two cells are its only neighbours.
        const bool spreadToNeighbour = board->candies[0][1]->type == kCandyChocolate ||
                                       board->candies[1][0]->type == kCandyChocolate;
        EXPECT_EQ(spreadToNeighbour, c.chocolates == 2);
    }
}

TEST_F(TurnCycleTest, PigBurstsBecomeAsManyPigsOnTheUncoveredBottomRow) {
    struct Case {
        int bursts;
        int lockedBottomCells;
        int pigs;
    };
    // The bottom row has five cells, so 7 bursts give 5 pigs. With columns 0 to 2 locked, two
    // cells are left and 3 bursts give 2 pigs. The surplus is not saved up: the counter is 0
    // afterwards in every case.
    const Case cases[] = {{3, 0, 3}, {7, 0, 5}, {3, 3, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        TestLevel description = movesLevel();
        for (int col = 0; col < c.lockedBottomCells; ++col) {
            description.candies[4][col] += 1000;
        }
        playUntilWaiting(description);
        PigCandySprite::_burstCount = c.bursts;
        board->onNewTurn();
        int pigs = 0;
        for (int col = 0; col < board->cols; ++col) {
            const CandySprite* candy = board->candies[4][col];
            const bool pig = isPigCandy(candy->type);
            EXPECT_FALSE(pig && col < c.lockedBottomCells) << "column " << col;
            // A pig keeps the colour of the candy it replaces. The comparison with kColours works
            // because that grid holds no line, so settling does not change the bottom row.
            EXPECT_TRUE(!pig || candyColor(candy->type) == kColours[4][col]);
            pigs += pig ? 1 : 0;
        }
        EXPECT_EQ(pigs, c.pigs) << c.bursts << " bursts, " << c.lockedBottomCells << " locked";
        EXPECT_EQ(PigCandySprite::_burstCount, 0);
        EXPECT_EQ(board->turnCount, 2);
    }
}

TEST_F(TurnCycleTest, PigClimbsOverTheCandyAboveUnlessThatCandyIsHeld) {
    for (const bool held : {false, true}) {
        TestLevel description = movesLevel();
        description.candies[2][1] = kCandyPigBase + 1;
        if (held) {
            description.candies[1][1] += 1000;
        }
        playUntilWaiting(description);
        // Drops the sounds of the first settling, so that the count below covers this climb alone.
        audio->clearCalls();
        CandySprite* pig = board->candies[2][1];
        CandySprite* above = board->candies[1][1];
        ASSERT_TRUE(isPigCandy(pig->type));
        // The result tells whether a climb has begun. Two candies are then moving, the pig going
        // up and the one above coming down.
        EXPECT_EQ(board->onBeforeTurnStart(), !held);
        EXPECT_EQ(BoardInternals(*board).movingCount(), held ? 0 : 2);
        runner.runFor(0.25f);
        EXPECT_EQ(BoardInternals(*board).movingCount(), 0);
        const int pigRow = held ? 2 : 1;
        const int aboveRow = held ? 1 : 2;
        EXPECT_EQ(board->candies[pigRow][1], pig) << (held ? "held" : "free");
        EXPECT_EQ(board->candies[aboveRow][1], above);
        EXPECT_EQ(pig->cell, &board->cells[pigRow][1]);
        EXPECT_EQ(pig->getPosition(), board->getCellPosition(pigRow, 1));
        EXPECT_EQ(above->getPosition(), board->getCellPosition(aboveRow, 1));
        EXPECT_EQ(timesPlayed(kPigClimbSound), held ? 0 : 1);
    }
}

TEST_F(TurnCycleTest, PigAtTheTopEscapesAndTheLevelIsLost) {
    TestLevel description = movesLevel();
    description.candies[0][2] = kCandyPigBase + 1;
    playUntilWaiting(description);
    CandySprite* pig = board->candies[0][2];
    settleAgain(Board::State::Ended);
    EXPECT_TRUE(level->isLimitReached);
    EXPECT_TRUE(GameState::_isEnded);
    EXPECT_EQ(timesPlayed(kPigClimbSound), 1);
    runner.runFor(0.25f);
    // The pig leaves through the top: it ends one cell height above its cell in row 0, and its
    // move must still be counted off afterwards.
    EXPECT_FLOAT_EQ(pig->getPositionY(), board->getCellPosition(0, 2).y + board->cellSize.height);
    EXPECT_EQ(BoardInternals(*board).movingCount(), 0);
}

TEST_F(TurnCycleTest, TimeBombAtZeroLosesTheLevelHalfASecondLater) {
    for (const int countdown : {1, 2}) {
        TestLevel description = movesLevel();
        // The countdown is carried in the ten thousands of the candy code, above the bomb's base
        // and its colour: a countdown of 2 adds 20000.
        description.candies[2][2] = countdown * 10000 + kCandyTimeBombBase + 1;
        playUntilWaiting(description);
        auto* bomb = dynamic_cast<TimebombCandySprite*>(board->candies[2][2]);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->time, countdown) << "no tick before the first turn";
        settleAgain();
        EXPECT_EQ(bomb->time, countdown - 1);
        // A bomb that reached 0 leaves the level running at 0.4 s and has ended it at 0.6 s. The
        // one that started at 2 stands at 1, and its board goes on waiting.
        runner.runFor(0.4f);
        EXPECT_FALSE(GameState::_isEnded) << countdown;
        runner.runFor(0.2f);
        EXPECT_EQ(GameState::_isEnded, countdown == 1) << countdown;
        EXPECT_EQ(level->isLimitReached, countdown == 1);
        EXPECT_EQ(board->state, countdown == 1 ? Board::State::Ended : Board::State::Waiting);
    }
}

TEST_F(TurnCycleTest, TimeBombThatGoesOffStillLosesWhenACascadeTakesItWithinTheFuse) {
    TestLevel description = movesLevel();
    description.candies[2][2] = 10000 + kCandyTimeBombBase + 1;
    playUntilWaiting(description);
    CandySprite* bomb = board->candies[2][2];
    settleAgain();
    // The bomb has reached 0 but its half second is not over. Bursting it now must not call off
    // the loss.
    bomb->explodeSelf(true);
    runner.runFor(0.6f);
    EXPECT_TRUE(level->isLimitReached);
    EXPECT_TRUE(GameState::_isEnded);
}

TEST_F(TurnCycleTest, IngredientsAreCollectedOnADropBoxOrTheBottomRowOutsideAPortal) {
    struct Case {
        int row, col, cellCode;
        bool collected;
    };
    const Case cases[] = {
        {4, 0, 0, true},      // bottom row
        {4, 1, 1000, false},  // bottom row, portal entrance 1
        {2, 2, 4, true},      // drop box
        {2, 3, 0, false},     // on its way down
    };
    TestLevel description = movesLevel();
    description.cells.assign(5, std::vector<int>(5, 0));
    description.cells[0][4] = 10;  // the exit of portal 1
    description.targets = {{kCandyDrop1, 4}};
    for (const Case& c : cases) {
        description.cells[c.row][c.col] = c.cellCode;
        description.candies[c.row][c.col] = c.col % 2 == 0 ? kCandyDrop1 : kCandyDrop2;
    }
    play(description);
    std::vector<CandySprite*> ingredients;
    for (const Case& c : cases) {
        ingredients.push_back(board->candies[c.row][c.col]);
    }
    const int allowance = level->dropAllowance;
    // Called before a frame has run, so the ingredients still stand where the level put them.
    EXPECT_TRUE(board->onAfterExplodeAndDrop());
    for (size_t i = 0; i < ingredients.size(); ++i) {
        EXPECT_EQ(ingredients[i]->dead, cases[i].collected) << cases[i].row << ", " << cases[i].col;
    }
    // The allowance grows by one for each ingredient collected, here the two marked true. The
    // second call finds nothing new, so a collected ingredient is not counted twice.
    EXPECT_EQ(level->dropAllowance, allowance + 2);
    EXPECT_FALSE(board->onAfterExplodeAndDrop());
    runner.runFor(2.f);
}

TEST_F(TurnCycleTest, BoardThatNeverGetsAMoveIsLostAfterEightShuffles) {
    TestLevel stuck;
    stuck.height = 1;
    stuck.width = 3;
    // A row of three with chocolate at both ends can give no move in whatever order it is
    // shuffled.
    stuck.candies = {{kCandyChocolate, 1, kCandyChocolate}};
    stuck.targets = {{kCandyChocolate, 2}};
    play(stuck);
    runner.runFor(15.f);
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_GT(BoardInternals(*board).shufflesWithoutMove(), 0);
    ASSERT_TRUE(stepUntil(Board::State::Ended, 1200));
    EXPECT_EQ(BoardInternals(*board).shufflesWithoutMove(), 8);
    EXPECT_TRUE(level->isLimitReached);
    EXPECT_TRUE(GameState::_isEnded);
}

// A board that refills into matches for ever (one colour: every refill lines up) ends its turn
// as a lost level instead of running on.
TEST_F(TurnCycleTest, AnEndlessCascadeEndsTheLevelAsLost) {
    TestLevel endless = movesLevel();
    endless.candies = {};
    endless.colorBits = 1;
    // The target has to stay unmet however long the cascade runs, or the level could end as won.
    endless.targets = {{2, 99}};
    play(endless);
    // Allows 36,000 frames, as the default 600 would stop long before the combo count passes 500.
    ASSERT_TRUE(stepUntil(Board::State::Ended, 60 * 60 * 10));
    EXPECT_TRUE(level->isLimitReached);
    EXPECT_GT(BoardInternals(*board).comboCount(), 500);
    EXPECT_EQ(level->movesLeft, 10) << "the turn never began";
}

}  // namespace
}  // namespace qz
