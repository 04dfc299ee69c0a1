/*
 * Checks the search for possible moves, the hint that points one out, and the shuffle of the
 * candies. The fixture starts a level with fixed colours, so the moves and their scores are known
 * in advance, and can step it until the board waits for the player. Outlines are compared as
 * sorted lists of edges, one computed from a set of cells and one read from the hint's segments.
 * Unlike a single search, the hint and the shuffle play out over time, so their tests step to
 * chosen moments and look at the candies there.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "board/GameHint.h"
#include "data/SoundManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "level/Level.h"
#include "scene/GameState.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr auto kHintSound = SoundManager::game_moveTip;

// No line and a single move: (0, 2) with its right neighbour makes a row of three 4s at (0, 2).
const std::vector<std::vector<int>> kOneMove = {
    {4, 4, 2, 4, 2}, {2, 1, 3, 3, 4}, {4, 4, 3, 2, 1}, {1, 2, 1, 4, 2}, {1, 2, 2, 3, 1}};
// No line, ten moves of three and one of four: (3, 2) with the candy below makes 3 3 3 3 at row 3.
const std::vector<std::vector<int>> kBestIsFour = {
    {4, 2, 1, 4, 3}, {4, 3, 2, 1, 1}, {2, 2, 4, 1, 3}, {3, 3, 1, 3, 1}, {1, 4, 3, 4, 3}};

TestLevel fiveByFive(const std::vector<std::vector<int>>& candies) {
    TestLevel description;
    description.height = 5;
    description.width = 5;
    description.candies = candies;
    description.targets = {{1, 99}};
    return description;
}

// A cell edge as the outline draws it: cell centre and rotation.
using Edge = std::tuple<float, float, float>;

class HintTest : public BoardFixture {
  protected:
    Board* play(const TestLevel& description) {
        level = description.build();
        EXPECT_NE(level, nullptr);
        board = level ? Board::createWithLevel(level.get()) : nullptr;
        EXPECT_NE(board, nullptr);
        Scene* scene = Scene::create();
        scene->addChild(board);
        runner.runScene(scene);
        return board;
    }

    // Allows up to 600 frames for the board to reach its waiting state, by which time the hint
    // candies have been chosen.
    void playUntilWaiting(const TestLevel& description) {
        play(description);
        for (int i = 0; i < 600 && board->state != Board::State::Waiting; ++i) {
            runner.step();
        }
        ASSERT_EQ(board->state, Board::State::Waiting);
    }

    // The boundary of the cells: every side whose neighbour is not one of them.
    std::vector<Edge> outlineOf(const std::set<std::pair<int, int>>& cells) const {
        struct Side {
            int dRow, dCol;
            float rotation;
        };
        // Rotation 0 is the upper edge, and the others turn it around the cell centre.
        const Side sides[] = {{-1, 0, 0.f}, {1, 0, 180.f}, {0, -1, -90.f}, {0, 1, 90.f}};
        std::vector<Edge> edges;
        for (const auto& cell : cells) {
            for (const Side& side : sides) {
                // A neighbour off the board is not in the set either, so border cells get their
                // edge without a bounds check.
                if (cells.count({cell.first + side.dRow, cell.second + side.dCol}) == 0) {
                    const Vec2 p = board->getCellPosition(cell.first, cell.second);
                    edges.emplace_back(p.x, p.y, side.rotation);
                }
            }
        }
        std::sort(edges.begin(), edges.end());
        return edges;
    }

    // Reads the segments in use and leaves out the spare ones. Both outlines are sorted, so the
    // order of drawing does not matter.
    std::vector<Edge> drawnOutline() const {
        std::vector<Edge> edges;
        for (int i = 0; i < board->hint->segmentCount; ++i) {
            const Sprite* segment = board->hint->segments[i];
            edges.emplace_back(segment->getPositionX(), segment->getPositionY(),
                               segment->getRotation());
        }
        std::sort(edges.begin(), edges.end());
        return edges;
    }

    std::unique_ptr<Level> level;
    Board* board = nullptr;
};

// A group of n cells joined in a line, L or plus has 4n - 2(n - 1) = 2n + 2 outer edges: 5 cells
// give 12, 17 give 36 and 3 give 8. The order of the cases matters: 36 is more than the 16
// segments present at the start, so the second case makes the list grow, and the third must hide
// the segments it no longer needs.
TEST_F(HintTest, OutlineGoesAroundTheGroupAndGrowsForLongRuns) {
    TestLevel nine;
    nine.height = 9;
    nine.width = 9;
    play(nine);
    GameHint* hint = board->hint;
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());
    ASSERT_EQ(hint->segments.size(), 16u);
    struct Case {
        const char* name;
        int row, col, left, right, up, down;
        int segments;
    };
    const Case cases[] = {
        {"L of five at its corner", 4, 4, 2, 0, 2, 0, 12},
        {"plus of seventeen", 4, 4, 4, 4, 4, 4, 36},
        {"row of three", 4, 4, 1, 1, 0, 0, 8},
    };
    for (const Case& c : cases) {
        hint->prepare(c.row, c.col, c.left, c.right, c.up, c.down);
        std::set<std::pair<int, int>> cells = {{c.row, c.col}};
        for (int col = c.col - c.left; col <= c.col + c.right; ++col) {
            cells.insert({c.row, col});
        }
        for (int row = c.row - c.up; row <= c.row + c.down; ++row) {
            cells.insert({row, c.col});
        }
        EXPECT_EQ(hint->segmentCount, c.segments) << c.name;
        EXPECT_EQ(drawnOutline(), outlineOf(cells)) << c.name;
        EXPECT_GE(static_cast<int>(hint->segments.size()), c.segments) << c.name;
        for (int i = 0; i < static_cast<int>(hint->segments.size()); ++i) {
            const Sprite* segment = hint->segments[i];
            EXPECT_EQ(segment->isVisible(), i < c.segments) << c.name << " segment " << i;
            EXPECT_TRUE(shows(segment, "res/pic/ig_efx/efx_tip_line.png"));
            EXPECT_EQ(segment->getAnchorPoint(), Vec2(0.5f, 0.5f));
            EXPECT_FLOAT_EQ(segment->getScale(), board->boardScale);
        }
        // `prepare` only lays the outline out; showing it is a separate step.
        EXPECT_FALSE(hint->isVisible()) << c.name;
    }
}

// There are two entries per cell: 2 * (row * 5 + col) for the swap to the right, and one more for
// the swap down. Entry 35 is thus (3, 2) down, 2 * 17 + 1. Its 4 is the single best score, so it
// must be ranked first and become the hint.
TEST_F(HintTest, SwapsAreRankedBestFirstAndTheHintTakesTheBest) {
    play(fiveByFive(kBestIsFour));
    int scores[50];
    int ranks[50];
    ASSERT_EQ(board->getSwapPossibilities(scores, ranks), 50);
    const std::map<int, int> moves = {{4, 3},  {5, 3},  {12, 3}, {15, 3}, {26, 3},
                                      {27, 3}, {34, 3}, {35, 4}, {36, 3}, {37, 3}};
    for (int entry = 0; entry < 50; ++entry) {
        const auto move = moves.find(entry);
        if (move != moves.end()) {
            EXPECT_EQ(scores[entry], move->second) << "entry " << entry;
        } else {
            EXPECT_LE(scores[entry], 0) << "entry " << entry;
        }
    }
    // Sorted, the ranks must read 0 to 49, which proves that no entry is missing or listed twice.
    std::vector<int> seen(ranks, ranks + 50);
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(seen[i], i);
        EXPECT_TRUE(i == 0 || scores[ranks[i - 1]] >= scores[ranks[i]]) << "rank " << i;
    }
    EXPECT_EQ(ranks[0], 35);
    ASSERT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(board->hintCandy1, board->candies[3][2]);
    EXPECT_EQ(board->hintCandy2, board->candies[4][2]);
    // The outline shows the row as it would be after the swap, although (3, 2) still holds its old
    // colour.
    EXPECT_EQ(drawnOutline(), outlineOf({{3, 0}, {3, 1}, {3, 2}, {3, 3}}));
    EXPECT_EQ(board->candies[3][2]->type, 1) << "the search leaves the candies in place";
}

// The searches remember their last answers; whatever changed on the board since must show.
TEST_F(HintTest, ASecondSearchSeesWhatChangedSinceTheFirst) {
    // Each change takes (3, 0) out of the row of four that (3, 2) down makes, leaving three.
    const std::vector<std::pair<const char*, void (*)(Board&)>> changes = {
        {"another colour",
         [](Board& b) { b.candies[3][0]->type = static_cast<CandyAndTargetID>(2); }},
        {"reserved", [](Board& b) { b.candies[3][0]->reserved = true; }},
        {"moving", [](Board& b) { b.candies[3][0]->moving = true; }},
        {"under ice", [](Board& b) { b.cells[3][0].iceLevel = 1; }},
    };
    // Both searches run before and after each change, so an answer kept from the first run would
    // show as 4 instead of 3.
    play(fiveByFive(kBestIsFour));
    CandySprite* first = board->candies[3][0];
    CandySprite* middle = board->candies[3][2];
    const CandyAndTargetID firstType = first->type;
    const CandyAndTargetID middleType = middle->type;
    int scores[50];
    int ranks[50];
    for (const auto& [name, change] : changes) {
        board->getSwapPossibilities(scores, ranks);
        ASSERT_EQ(scores[35], 4) << name;
        // The row of four made in place, for the search for lines.
        middle->type = static_cast<CandyAndTargetID>(3);
        // This search has one entry per cell: 16 is 3 * 5 + 1, the cell (3, 1). It is in the row
        // of four and also in the three that remain once (3, 0) drops out.
        board->getExplosionPossibilities(scores, ranks);
        ASSERT_EQ(scores[16], 4) << name;
        change(*board);
        board->getExplosionPossibilities(scores, ranks);
        EXPECT_EQ(scores[16], 3) << name << ", lines";
        // The swap search needs the old colour back: entry 35 counts on the 3 that comes up from
        // (4, 2).
        middle->type = middleType;
        board->getSwapPossibilities(scores, ranks);
        EXPECT_EQ(scores[35], 3) << name << ", swaps";
        // Undoes all four changes whichever was made, so the next one starts from the same board.
        first->type = firstType;
        first->reserved = false;
        first->moving = false;
        board->cells[3][0].iceLevel = 0;
    }
}

TEST_F(HintTest, HintShowsThreeSecondsAfterTheBoardWaitsWithOneSoundAndNudgesOn) {
    playUntilWaiting(fiveByFive(kOneMove));
    CandySprite* first = board->candies[0][2];
    CandySprite* second = board->candies[0][3];
    EXPECT_EQ(board->hintCandy1, first);
    EXPECT_EQ(board->hintCandy2, second);
    // 2.9 s and then 0.15 s more bracket the three-second wait.
    runner.runFor(2.9f);
    EXPECT_FALSE(board->hint->isVisible());
    EXPECT_EQ(timesPlayed(kHintSound), 0);
    runner.runFor(0.15f);
    EXPECT_TRUE(board->hint->isVisible());
    EXPECT_EQ(timesPlayed(kHintSound), 1);
    EXPECT_EQ(drawnOutline(), outlineOf({{0, 0}, {0, 1}, {0, 2}}));
    const float firstHome = board->getCellPosition(0, 2).x;
    const float secondHome = board->getCellPosition(0, 3).x;
    EXPECT_GT(first->getPositionX(), firstHome) << "leans towards its partner";
    EXPECT_LT(second->getPositionX(), secondHome);
    // Ten more seconds show that the nudge goes on while the sound does not repeat.
    runner.runFor(10.f);
    EXPECT_EQ(timesPlayed(kHintSound), 1);
    EXPECT_GT(first->getNumberOfRunningActions(), 0);
    EXPECT_GT(second->getNumberOfRunningActions(), 0);
}

// `false` comes first: the candies it keeps let the second `showHints` work. After `true` they are
// null, so the third call neither shows the outline nor plays the sound, and the count stays at
// two.
TEST_F(HintTest, ClearingPutsTheCandiesBackAndForgetsThemOnlyWhenAsked) {
    playUntilWaiting(fiveByFive(kOneMove));
    CandySprite* first = board->hintCandy1;
    CandySprite* second = board->hintCandy2;
    for (const bool forget : {false, true}) {
        board->showHints();
        runner.runFor(0.1f);
        board->clearHints(forget);
        EXPECT_FALSE(board->hint->isVisible());
        for (CandySprite* candy : {first, second}) {
            EXPECT_EQ(candy->getNumberOfRunningActions(), 0);
            EXPECT_EQ(candy->getPosition(),
                      board->getCellPosition(candy->cell->row, candy->cell->col));
            EXPECT_FLOAT_EQ(candy->getScale(), board->candyScale);
        }
        EXPECT_EQ(board->hintCandy1, forget ? nullptr : first);
        EXPECT_EQ(board->hintCandy2, forget ? nullptr : second);
    }
    EXPECT_EQ(timesPlayed(kHintSound), 2);
    board->showHints();
    EXPECT_FALSE(board->hint->isVisible()) << "no hint without its candies";
    EXPECT_EQ(timesPlayed(kHintSound), 2);
}

// `shakeCandies` assigns the new cells at once and lets the sprites catch up: first to a shrunken
// group above the centre, then hidden at the centre, then out to the new cells. While that runs,
// the shuffled candies hang under another parent than the ones held in place.
TEST_F(HintTest, ShuffleMovesOnlyUncoveredColouredCandiesThroughTheCentre) {
    TestLevel description = fiveByFive(kOneMove);
    description.candies[1][1] += 1000;  // locked
    description.candies[2][2] += 100;   // one layer of ice
    description.candies[3][3] = kCandyChocolate;
    playUntilWaiting(description);
    std::map<std::pair<int, int>, CandySprite*> before;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            before[{row, col}] = board->candies[row][col];
        }
    }
    const std::set<std::pair<int, int>> held = {{1, 1}, {2, 2}, {3, 3}};
    board->shakeCandies();
    EXPECT_TRUE(BoardInternals(*board).shaking());
    std::set<CandySprite*> shuffled;
    std::map<CandySprite*, Vec2> startedAt;
    int moved = 0;
    for (const auto& [cell, was] : before) {
        // Keyed by the candy that was there, since the flight begins at the old cell though the
        // table already names the new one.
        startedAt[was] = board->getCellPosition(cell.first, cell.second);
        CandySprite* now = board->candies[cell.first][cell.second];
        EXPECT_EQ(now->cell, &board->cells[cell.first][cell.second]);
        if (held.count(cell) != 0) {
            EXPECT_EQ(now, was) << cell.first << ", " << cell.second;
            EXPECT_EQ(now->getParent(), BoardInternals(*board).candyClip());
        } else {
            shuffled.insert(now);
            moved += now != was ? 1 : 0;
            EXPECT_EQ(now->getParent(), BoardInternals(*board).candyLayer());
        }
    }
    // 25 cells less the three held; a candy listed twice would make the set smaller.
    EXPECT_EQ(shuffled.size(), 22u) << "every other candy is still on the board once";
    EXPECT_GT(moved, 0);
    const Vec2 m = BoardInternals(*board).centre();
    const float lift = 2.f * board->cellSize.height + 50.f;
    runner.runFor(0.4f);
    runner.step();  // an action's first frame only starts it
    for (CandySprite* candy : shuffled) {
        const Vec2 p = startedAt[candy];
        // Offsets from the centre shrink by 2.5, so a candy 100 to the right is now 40 to the
        // right, and the whole group is raised by `lift`.
        EXPECT_NEAR(candy->getPositionX(), m.x + (p.x - m.x) / 2.5f, 1.f);
        EXPECT_NEAR(candy->getPositionY(), m.y + lift + (p.y - m.y) / 2.5f, 1.f);
    }
    runner.runFor(0.6f);
    for (CandySprite* candy : shuffled) {
        EXPECT_FALSE(candy->isVisible()) << "gone for a moment at the centre";
        EXPECT_EQ(candy->getPosition(), m);
        EXPECT_FLOAT_EQ(candy->getScale(), 0.6f * board->candyScale);
    }
    // About 2.4 s after the start the shuffle still runs; 0.2 s later it must be over.
    runner.runFor(1.4f);
    EXPECT_TRUE(BoardInternals(*board).shaking());
    runner.runFor(0.2f);
    EXPECT_FALSE(BoardInternals(*board).shaking());
    for (CandySprite* candy : shuffled) {
        EXPECT_TRUE(candy->isVisible());
        EXPECT_EQ(candy->getParent(), BoardInternals(*board).candyClip());
        EXPECT_EQ(candy->getPosition(), board->getCellPosition(candy->cell->row, candy->cell->col));
        EXPECT_FLOAT_EQ(candy->getScale(), board->candyScale);
    }
}

// At 0.3 s the candies are in mid-flight and outside their usual parent, yet the pool must gain
// all 25 of the 5 x 5 board once the scene is replaced.
TEST_F(HintTest, LeavingInTheMiddleOfAShuffleGivesEveryCandyBackToItsPool) {
    playUntilWaiting(fiveByFive(kOneMove));
    const int pooledWhilePlaying = pooledCandies();
    board->shakeCandies();
    runner.runFor(0.3f);
    runner.runScene(Scene::create());
    runner.step();
    EXPECT_EQ(pooledCandies(), pooledWhilePlaying + 25);
}

// Three chocolates leave nothing that may move. `shakeCandies` then marks the limit as reached at
// once instead of starting a shuffle, and the running board ends the level within half a second.
TEST_F(HintTest, BoardWithNothingToShuffleIsLost) {
    TestLevel stuck;
    stuck.height = 1;
    stuck.width = 3;
    stuck.candies = {{kCandyChocolate, kCandyChocolate, kCandyChocolate}};
    stuck.targets = {{kCandyChocolate, 3}};
    play(stuck);
    board->shakeCandies();
    EXPECT_TRUE(level->isLimitReached);
    EXPECT_FALSE(BoardInternals(*board).shaking());
    runner.runFor(0.5f);
    EXPECT_EQ(board->state, Board::State::Ended);
    EXPECT_TRUE(GameState::_isEnded);
}

}  // namespace
}  // namespace qz
