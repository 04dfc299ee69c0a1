/*
 * Checks what a player's move does to the score, the board, the move counter and the outcome, and
 * which moves the bots pick. Most tests hand a grid to start(), which builds a level, opens a
 * PlaySession on it and settles it until it waits for a move. The move then goes through play(),
 * and the test either steps to the next score change or settles the board before comparing
 * types(). The session plays on the fixture's own level, so score and moves left are read there,
 * and the session has to be gone before that level is replaced or destroyed.
 */
#include <algorithm>
// Whole moves on tiny levels, played through the simulator's real touch path.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/CandySprite.h"
#include "data/SoundManager.h"
#include "harness/Bot.h"
#include "harness/PlaySession.h"
#include "support/PlayedEffects.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

using Grid = std::vector<std::vector<int>>;

// Three colours in a pattern without a line of three; colour 1 is left for the shapes.
Grid background(int size) {
    Grid grid(size, std::vector<int>(size));
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Neighbours in a row differ by 2 modulo 3 and neighbours in a column by 1, so no two
            // touching candies share a colour. Row 0 reads 2, 4, 3, 2, 4 and row 1 reads 3, 2, 4,
            // 3, 2.
            grid[row][col] = 2 + (row + 2 * col) % 3;
        }
    }
    return grid;
}

Grid withColourOne(Grid grid, const std::vector<IntVec2>& cells) {
    for (const IntVec2& cell : cells) {
        grid[cell.row][cell.col] = 1;
    }
    return grid;
}

class ScenarioTest : public BoardFixture {
  protected:
    // The session goes before the base fixture is torn down; left to the member's destructor, it
    // would outlive BoardFixture::TearDown().
    void TearDown() override {
        session.reset();
        BoardFixture::TearDown();
    }

    // Sources make only moving cakes, which never match: whatever a move does is its own doing.
    void start(const Grid& candies, int moves = 10, int colorBits = 0) {
        TestLevel given;
        given.height = static_cast<int>(candies.size());
        given.width = static_cast<int>(candies[0].size());
        given.candies = candies;
        given.moves = moves;
        // A 5 x 5 board holds 25 candies, so a goal of 99 keeps one line from winning the level.
        given.targets = {{kCandyColorFirst, 99}};
        given.colorBits = colorBits;
        given.generateMoving = colorBits == 0 ? "true" : "false";
        level = given.build();
        ASSERT_NE(level, nullptr);
        session = std::make_unique<PlaySession>(*level, 1);
        ASSERT_TRUE(session->isReady());
        ASSERT_EQ(session->settle(), PlaySession::Status::Waiting);
    }

    // A refused swap is a fatal failure here; a test that expects a refusal calls session->play()
    // itself.
    void play(const SimMove& move) {
        ASSERT_EQ(session->play(move), PlaySession::MoveResult::Accepted) << move.text();
    }

    // Steps until the score changes and returns the points of that one step.
    int nextScoreStep() {
        const int before = level->score;
        // Stops at a new score, a waiting board or 600 steps, whichever comes first. Without a new
        // score the result is 0, so a move that scores nothing fails the comparison instead of
        // hanging the test.
        for (int frame = 0; frame < 600 && level->score == before && !session->isWaiting();
             ++frame) {
            session->step();
        }
        return level->score - before;
    }

    // An empty cell has a null sprite and reads as kCandyNone.
    int typeAt(int row, int col) const {
        const CandySprite* candy = session->board().candies[row][col];
        return candy != nullptr ? candy->type : kCandyNone;
    }

    Grid types() const {
        const Board& board = session->board();
        Grid grid(board.rows, std::vector<int>(board.cols));
        for (int row = 0; row < board.rows; ++row) {
            for (int col = 0; col < board.cols; ++col) {
                grid[row][col] = typeAt(row, col);
            }
        }
        return grid;
    }

    int timesPlayed(int effect) const {
        const std::vector<int> played = ::effectsPlayed(session->sounds());
        return static_cast<int>(std::count(played.begin(), played.end(), effect));
    }

    // Declared before the session so that it is destroyed after it: members go in reverse order.
    std::unique_ptr<Level> level;
    std::unique_ptr<PlaySession> session;
};

TEST_F(ScenarioTest, EachShapeGivesItsSpecialCandyWhereTheCandyWasMovedAndItsScore) {
    struct Case {
        const char* name;
        std::vector<IntVec2> ones;
        SimMove move;
        // At (2, 2), where every move ends.
        int born;
        int score;
    };
    // Each move brings the missing 1 to (2, 2). For the plain three, row 2 already holds 1, 1 and
    // the 1 from (3, 2) completes it for 3 x 50 = 150 points. A row of four gives 21 but a column
    // of four gives 11, so both directions are needed.
    const Case cases[] = {
        {"three in a row", {{2, 0}, {2, 1}, {3, 2}}, {3, 2, Direction::Up}, kCandyNone, 150},
        {"four in a row", {{2, 0}, {2, 1}, {2, 3}, {3, 2}}, {3, 2, Direction::Up}, 21, 300},
        {"four in a column", {{0, 2}, {1, 2}, {3, 2}, {2, 1}}, {2, 1, Direction::Right}, 11, 300},
        {"five in a row", {{2, 0}, {2, 1}, {2, 3}, {2, 4}, {3, 2}}, {3, 2, Direction::Up}, 71, 450},
        {"L", {{2, 3}, {2, 4}, {3, 2}, {4, 2}, {1, 2}}, {1, 2, Direction::Down}, 31, 400},
        {"T", {{2, 1}, {2, 3}, {3, 2}, {4, 2}, {1, 2}}, {1, 2, Direction::Down}, 31, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(withColourOne(background(5), c.ones));
        play(c.move);
        // Stops at the step that scores, before the candies fall. In the L, (3, 2) and (4, 2) are
        // cleared as well, so after settling the new candy would no longer be at (2, 2).
        EXPECT_EQ(nextScoreStep(), c.score);
        if (c.born == kCandyNone) {
            EXPECT_FALSE(isSpecialCandy(typeAt(2, 2)));
        } else {
            EXPECT_EQ(typeAt(2, 2), c.born);
        }
        EXPECT_EQ(session->settle(), PlaySession::Status::Waiting);
        // start() replaces the level, so the session on the old one has to go first.
        session.reset();
    }
}

TEST_F(ScenarioTest, ALineThatFallsIntoPlaceIsTheNextCascadeStepWithTheFirstComboSound) {
    // Taking the row of ones lets 5, 5 fall beside the 5 at (3, 3).
    start({{3, 6, 4, 4, 6}, {4, 2, 6, 3, 3}, {6, 5, 5, 4, 3}, {1, 1, 4, 5, 4}, {2, 4, 1, 2, 3}});
    play({4, 2, Direction::Up});
    // The swap makes row 3 begin 1, 1, 1, which scores 150. Columns 0 to 2 then drop by one, row 3
    // becomes 6, 5, 5, 5, 4, and the fives score 3 x 60 = 180.
    EXPECT_EQ(nextScoreStep(), 150);
    EXPECT_EQ(nextScoreStep(), 180) << "60 a candy in the first cascade";
    EXPECT_EQ(session->settle(), PlaySession::Status::Waiting);
    // 150 + 180 leaves no points for a third step.
    EXPECT_EQ(level->score, 330);
    EXPECT_EQ(timesPlayed(SoundManager::play_combo0), 1);
    EXPECT_EQ(timesPlayed(SoundManager::play_combo1), 0);
}

TEST_F(ScenarioTest, CandiesAboveFallStraightAndSourcesFillTheTop) {
    const Grid before = {{5, 5, 3, 5, 4}, {5, 4, 5, 5, 4}, {1, 1, 3, 1, 3}, {4, 5, 4, 4, 5}};
    start(before);
    play({2, 3, Direction::Left});
    ASSERT_EQ(session->settle(), PlaySession::Status::Waiting);
    Grid expected = before;
    // Each of these columns loses one candy, so what lies above moves down by one and a single
    // cake enters. Column 0 goes from 5, 5, 1, 4 to cake, 5, 5, 4.
    for (int col = 0; col < 3; ++col) {
        expected[2][col] = before[1][col];
        expected[1][col] = before[0][col];
        expected[0][col] = kCandyMovingCake;
    }
    // The swap left the 3 from (2, 2) here; column 3 loses nothing and does not fall.
    expected[2][3] = before[2][2];
    EXPECT_EQ(types(), expected);
}

TEST_F(ScenarioTest, EachTurnTakesAMoveButARefusedSwapDoesNot) {
    start(withColourOne(background(5), {{2, 0}, {2, 1}, {3, 2}}), 10);
    EXPECT_EQ(session->board().turnCount, 1);
    EXPECT_EQ(level->movesLeft, 9) << "the first settling begins turn 1";
    // Both cells exist, but exchanging the 2 and the 4 lines up nothing.
    EXPECT_EQ(session->play({0, 0, Direction::Right}), PlaySession::MoveResult::Refused);
    EXPECT_EQ(session->play({0, 0, Direction::Up}), PlaySession::MoveResult::Refused)
        << "off the grid";
    EXPECT_EQ(level->movesLeft, 9);
    play({3, 2, Direction::Up});
    ASSERT_EQ(session->settle(), PlaySession::Status::Waiting);
    EXPECT_EQ(session->board().turnCount, 2);
    EXPECT_EQ(level->movesLeft, 8);
}

TEST_F(ScenarioTest, LastMoveEndsTheLevelWithoutAWinWhenTheGoalIsNotMet) {
    // Two moves allow one swap, because the first settling already takes one.
    start(withColourOne(background(5), {{2, 0}, {2, 1}, {3, 2}}), 2);
    play({3, 2, Direction::Up});
    EXPECT_EQ(session->settle(), PlaySession::Status::Ended);
    EXPECT_EQ(session->outcome(), PlaySession::Outcome::Lose);
    EXPECT_EQ(session->stars(), 0);
}

TEST_F(ScenarioTest, ATimeBombAtZeroLosesTheLevelJustAfterTheTurnBegins) {
    Grid candies = withColourOne(background(5), {{2, 0}, {2, 1}, {2, 3}, {3, 2}});
    candies[4][4] = 2 * 10000 + kCandyTimeBombBase + 1;
    // The first settling and two swaps leave 17 of the 20 moves, so the loss cannot come from
    // running out. Colours drop in here, so the bot finds the swaps on whatever board results.
    start(candies, 20, 0x3e);
    for (int move = 0; move < 2; ++move) {
        SimMove choice;
        ASSERT_TRUE(chooseMove(BotKind::Greedy, *session, &choice));
        play(choice);
        // The session still waits after the second move; the loss only shows once finish() has
        // run.
        ASSERT_EQ(session->settle(), PlaySession::Status::Waiting) << "move " << move;
    }
    session->finish(1.f);
    EXPECT_EQ(session->outcome(), PlaySession::Outcome::Lose);
}

TEST_F(ScenarioTest, BoardWithoutAMoveIsShuffledBeforeThePlayerMayAct) {
    // Every swap here makes nothing.
    const Grid stuck = {{1, 2, 3, 4}, {3, 4, 1, 2}, {1, 2, 3, 4}, {3, 4, 1, 2}};
    TestLevel given;
    given.height = 4;
    given.width = 4;
    given.candies = stuck;
    given.targets = {{kCandyColorFirst, 99}};
    given.colorBits = 0xf;
    level = given.build();
    ASSERT_NE(level, nullptr);
    session = std::make_unique<PlaySession>(*level, 3);
    ASSERT_EQ(session->settle(), PlaySession::Status::Waiting);
    EXPECT_NE(types(), stuck);
    EXPECT_EQ(level->movesLeft, level->moveCount - 1) << "a shuffle takes no move";
    SimMove move;
    // A changed grid is not enough: it must also offer a swap.
    EXPECT_TRUE(chooseMove(BotKind::Greedy, *session, &move));
}

TEST_F(ScenarioTest, BotsOnlyMakeSwapsTheBoardTakes) {
    for (BotKind bot : {BotKind::Greedy, BotKind::Random, BotKind::Lookahead}) {
        // Every bot gets a new level and a session with the same seed, so all begin on the same
        // board.
        start(withColourOne(background(5), {{2, 0}, {2, 1}, {2, 3}, {3, 2}}), 20, 0xf);
        for (int move = 0; move < 5 && session->isWaiting(); ++move) {
            SimMove choice;
            ASSERT_TRUE(chooseMove(bot, *session, &choice));
            ASSERT_EQ(session->play(choice), PlaySession::MoveResult::Accepted) << choice.text();
            session->settle();
        }
        session.reset();
    }
}

// Colour 1 makes a five through (2, 2) when (3, 2) moves up; three of colour 5 meet in the
// bottom row when (3, 4) moves down; a striped candy and a column stripe lie side by side at
// (4, 0) and (4, 1) when `stripes`.
Grid choices(bool stripes) {
    Grid grid = withColourOne(background(5), {{2, 0}, {2, 1}, {2, 3}, {2, 4}, {3, 2}});
    // The background has no 5, so these three are the only ones. Row 4 reads 3, 2, 5, 5, 2 until
    // the 5 above its last cell comes down.
    grid[4][2] = 5;
    grid[4][3] = 5;
    grid[3][4] = 5;
    if (stripes) {
        grid[4][0] = 23;
        grid[4][1] = 12;
    }
    return grid;
}

TEST_F(ScenarioTest, GreedyTakesASpecialPairBeforeTheLongestLine) {
    // The same two cells as (3, 2) up, named from the upper one. Moves are compared as text, so
    // the bot has to name the swap this way too.
    const SimMove five{2, 2, Direction::Down};
    const SimMove pair{4, 0, Direction::Right};
    for (bool stripes : {false, true}) {
        SCOPED_TRACE(stripes ? "with a special pair" : "without");
        start(choices(stripes));
        SimMove choice;
        ASSERT_TRUE(chooseMove(BotKind::Greedy, *session, &choice));
        EXPECT_EQ(choice.text(), (stripes ? pair : five).text());
        play(choice);
        session.reset();
    }
}

TEST_F(ScenarioTest, LookaheadTakesTheWinningLineOverTheLongerOneAndLeavesTheBoardAlone) {
    TestLevel given;
    given.height = 5;
    given.width = 5;
    given.candies = choices(false);
    // Three fives win at once, while the longer line of ones brings this goal no nearer.
    given.targets = {{5, 3}};
    given.colorBits = 0;
    given.generateMoving = "true";
    level = given.build();
    ASSERT_NE(level, nullptr);
    session = std::make_unique<PlaySession>(*level, 1);
    ASSERT_EQ(session->settle(), PlaySession::Status::Waiting);
    const Grid before = types();
    SimMove greedy;
    ASSERT_TRUE(chooseMove(BotKind::Greedy, *session, &greedy));
    EXPECT_EQ(greedy.text(), "2,2,down") << "the five ranks first";
    SimMove first;
    SimMove second;
    ASSERT_TRUE(chooseMove(BotKind::Lookahead, *session, &first));
    ASSERT_TRUE(chooseMove(BotKind::Lookahead, *session, &second));
    EXPECT_EQ(first.text(), "3,4,down");
    EXPECT_EQ(second.text(), first.text()) << "the same board gives the same choice";
    EXPECT_EQ(types(), before) << "the tries are played elsewhere";
    EXPECT_EQ(level->movesLeft, level->moveCount - 1);
    EXPECT_EQ(level->score, 0);
    play(first);
    EXPECT_EQ(session->settle(), PlaySession::Status::Ended);
    EXPECT_EQ(session->outcome(), PlaySession::Outcome::Win);
}

}  // namespace
}  // namespace qz
