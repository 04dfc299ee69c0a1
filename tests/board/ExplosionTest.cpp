/*
 * Checks what a single explosion pass does to cells, score, sounds, goals and queued lists, by
 * calling the board's explosion methods directly instead of playing swaps. build() lays out a
 * board without matches plus the planted candies; a test then either queues a list for
 * explodeCandies() or hands a group from groupAt() straight to explodeCandyList(). No turn cycle
 * runs, so the results can be read right after the call, and frames pass only where run() is used.
 * Board and level are members shared by the helpers, and the board has to go before the level it
 * was made from.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "core/CandyColours.h"
#include "core/CandyList.h"
#include "data/SoundManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Label.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr int kSize = 5;
constexpr int kGroupColour = 5;

struct Planted {
    int row;
    int col;
    int code;
};

std::vector<Planted> colourFive(const std::vector<IntVec2>& cells) {
    std::vector<Planted> planted;
    for (const IntVec2& cell : cells) {
        // All the cells get the plain colour, with no special type or cover.
        planted.push_back({cell.row, cell.col, kGroupColour});
    }
    return planted;
}

// A 5 x 5 board of colours 1-4 holding no line, with the planted codes on top: a group of
// colour 5 is exactly the cells planted.
class ExplosionTest : public BoardFixture {
  protected:
    void TearDown() override {
        discard();
        BoardFixture::TearDown();
    }

    // Floating scores and flights finish first, so that everything is back in its pool.
    void discard() {
        // There is no board yet when the first build() of a test gets here.
        if (board == nullptr) {
            return;
        }
        run(2.f);
        // Leaving the scene comes before the release that balances retain() in build(); the null
        // pointer then keeps TearDown from releasing twice.
        board->onExit();
        board->release();
        board = nullptr;
    }

    // Replaces the board of the previous case.
    Board* build(const std::vector<Planted>& planted,
                 const std::vector<std::pair<int, int>>& targets = {}) {
        // The old board has to go first, because assigning `level` below frees the level it plays
        // on.
        discard();
        TestLevel description;
        description.height = description.width = kSize;
        description.candies.assign(kSize, std::vector<int>(kSize));
        for (int row = 0; row < kSize; ++row) {
            for (int col = 0; col < kSize; ++col) {
                description.candies[row][col] = (2 * row + col) % 4 + 1;
            }
        }
        for (const Planted& p : planted) {
            description.candies[p.row][p.col] = p.code;
        }
        description.targets = targets;
        level = description.build();
        board = Board::createWithLevel(level.get());
        // This reference keeps the board alive through the frames that run() plays; discard()
        // gives it back.
        board->retain();
        // Running, so that actions play, but without the turn cycle.
        board->onEnter();
        // Sounds made while the board was being set up must not count in a test.
        audio->clearCalls();
        return board;
    }

    // Puts the list where explodeCandies() looks for work. The pointer is returned so that a test
    // can change the delay while the list is still waiting.
    CandyList* queue(const std::vector<IntVec2>& cells, ExplosionReason reason, float delay = 0.f) {
        auto* list = new CandyList();
        for (const IntVec2& cell : cells) {
            list->candies.add(board->candies[cell.row][cell.col]);
        }
        list->reason = reason;
        list->delay = delay;
        BoardInternals(*board).explosionLists().add(list);
        return list;
    }

    // Lets the board itself collect the group around `centre`, so the candies come in its own
    // order. The caller owns the list and it is not queued, so only explodeCandyList() acts on it.
    std::unique_ptr<CandyList> groupAt(IntVec2 centre, bool specialAtFirst) {
        auto list = std::make_unique<CandyList>();
        EXPECT_GT(board->canBeBroken(centre, list.get(), false, nullptr), 0);
        list->specialAtFirst = specialAtFirst;
        return list;
    }

    int typeAt(IntVec2 cell) const {
        const CandySprite* candy = board->candies[cell.row][cell.col];
        return candy != nullptr ? candy->type : kCandyNone;
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> shown;
        for (const Node* child : BoardInternals(*board).scoreLayer()->getChildren()) {
            shown.push_back(static_cast<const Label*>(child)->getString());
        }
        return shown;
    }

    static void run(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            Director::getInstance()->mainLoop(1.f / 60.f);
        }
    }

    std::unique_ptr<Level> level;
    Board* board = nullptr;
};

TEST_F(ExplosionTest, DelayedListWaitsUntilItsDelayHasPassed) {
    build({});
    CandyList* list = queue({{4, 4}}, ExplosionReason::SpecialEffect, 0.05f);
    EXPECT_FALSE(board->explodeCandies());
    EXPECT_NE(board->candies[4][4], nullptr);
    // No frames run here, so the test takes the time off itself; 0.05 - 0.05 leaves exactly 0,
    // which already counts as run out.
    list->delay -= 0.05f;
    EXPECT_TRUE(board->explodeCandies());
    EXPECT_EQ(board->candies[4][4], nullptr);
    EXPECT_TRUE(BoardInternals(*board).explosionLists().isEmpty());
}

TEST_F(ExplosionTest, StripedCandyInAGroupClearsItsRowInTheSamePass) {
    build({{1, 2, kGroupColour}, {2, 2, kCandyRowStripeBase + kGroupColour}, {3, 2, kGroupColour}});
    // The cascade search finds the group; the stripe's row is a second list and cascade step.
    EXPECT_TRUE(board->explodeCandies());
    for (int col = 0; col < kSize; ++col) {
        EXPECT_EQ(board->candies[2][col], nullptr) << col;
    }
    EXPECT_EQ(board->candies[1][2], nullptr);
    EXPECT_EQ(board->candies[3][2], nullptr);
    EXPECT_TRUE(BoardInternals(*board).explosionLists().isEmpty());
    EXPECT_EQ(BoardInternals(*board).comboCount(), 2);
    // The column of three scores 3 x 50. The stripe belongs to it, so its row has four candies
    // left, and these score 60 each as the second step.
    EXPECT_EQ(level->score, 150 + 4 * 60);
    EXPECT_EQ(labels(), (std::vector<std::string>{"150", "240"}));
    EXPECT_EQ(effectsPlayed(),
              (std::vector<int>{SoundManager::die_candy_2, SoundManager::play_combo0}));
}

TEST_F(ExplosionTest, CascadeStepsRaiseTheComboSoundAndTheScorePerCandy) {
    struct Case {
        const char* name;
        bool afterBooster;
        int combo;
        std::vector<int> sounds;
        int score;
    };
    // A candy is worth 50 plus 10 for each earlier step: count 1 gives 3 x 60 = 180 and count 14
    // gives 3 x 190 = 570. The booster case starts at 0 and reaches the same 180, because the
    // booster counts as a step.
    const Case cases[] = {
        {"first group of the turn", false, 0, {}, 150},
        {"next cascade", false, 1, {SoundManager::play_combo0}, 180},
        {"after a booster", true, 0, {SoundManager::play_combo0}, 180},
        {"fifteenth cascade", false, 14, {SoundManager::play_combo12}, 3 * 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(colourFive({{0, 0}, {0, 1}, {0, 2}}));
        const BoardInternals inside(*board);
        // comboCount() gives access to the board's own counter, so the test can jump to a late
        // cascade without playing the earlier ones.
        inside.comboCount() = c.combo;
        if (c.afterBooster) {
            queue({{4, 4}}, ExplosionReason::Booster);
            ASSERT_TRUE(board->explodeCandies());
            EXPECT_EQ(inside.comboCount(), 1);
            EXPECT_EQ(level->score, 50);
            audio->clearCalls();
            // The booster's 50 points are removed so that the expected score covers the group
            // alone.
            level->score = 0;
        }
        const int before = inside.comboCount();
        queue({{0, 0}, {0, 1}, {0, 2}}, ExplosionReason::Matched);
        ASSERT_TRUE(board->explodeCandies());
        EXPECT_EQ(effectsPlayed(), c.sounds);
        EXPECT_EQ(level->score, c.score);
        EXPECT_EQ(inside.comboCount(), before + 1);
    }
}

TEST_F(ExplosionTest, GroupShapeDecidesTheSpecialCandyAndBonus) {
    const std::vector<IntVec2> rowOfFour = {{2, 0}, {2, 1}, {2, 2}, {2, 3}};
    const std::vector<IntVec2> columnOfFour = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    const std::vector<IntVec2> straightFive = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    const std::vector<IntVec2> tOfFive = {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 2}};
    // Five across and four down share (2, 2), which makes 8 cells.
    const std::vector<IntVec2> crossOfEight = {{2, 0}, {2, 1}, {2, 2}, {2, 3},
                                               {2, 4}, {0, 2}, {1, 2}, {3, 2}};
    struct Case {
        const char* name;
        std::vector<IntVec2> cells;
        IntVec2 swapped;
        int born;
        int score;
    };
    // A line of four leaves a stripe that runs across it. The first number in a score is the bonus
    // for the shape, the second 50 for each candy; the group of eight leaves no special and earns
    // no bonus.
    const Case cases[] = {
        {"row of four", rowOfFour, {2, 1}, kCandyColumnStripeBase + kGroupColour, 100 + 4 * 50},
        {"column of four", columnOfFour, {1, 1}, kCandyRowStripeBase + kGroupColour, 100 + 4 * 50},
        {"straight five", straightFive, {2, 2}, kCandyColorBomb, 200 + 5 * 50},
        {"T of five", tOfFive, {1, 2}, kCandyAreaBombBase + kGroupColour, 150 + 5 * 50},
        {"two crossing lines of eight", crossOfEight, {2, 2}, kCandyNone, 8 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(colourFive(c.cells));
        std::unique_ptr<CandyList> group = groupAt(c.swapped, true);
        // Had the group picked up a stray neighbour or missed a cell, the shape tested would not
        // be the one named.
        ASSERT_EQ(group->candies.count, static_cast<int>(c.cells.size()));
        board->explodeCandyList(*group);
        EXPECT_EQ(typeAt(c.swapped), c.born);
        for (const IntVec2& cell : c.cells) {
            if (cell != c.swapped) {
                EXPECT_EQ(board->candies[cell.row][cell.col], nullptr);
            }
        }
        EXPECT_EQ(level->score, c.score);
    }
}

TEST_F(ExplosionTest, TFallingIntoPlaceBecomesAnAreaBombAtARandomCandy) {
    build(colourFive({{1, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 2}}));
    std::unique_ptr<CandyList> group = groupAt({1, 2}, false);
    unsigned seed = 1;
    // Looks for a seed whose first draw is not 0. The last check needs {1, 2} to end up empty, so
    // the candy at the head of the group, where the search started, must not be the one drawn.
    for (Math::seed(seed); Math::random(5) == 0; Math::seed(++seed)) {
    }
    Math::seed(seed);
    const int chosen = Math::random(5);
    // The cell is noted before the explosion, while the chosen candy still stands on it.
    const Cell* bornCell = group->candies[chosen]->cell;
    // Seeding again makes the explosion repeat the draw just seen. This holds only as long as its
    // first draw from Math is the one that picks the candy.
    Math::seed(seed);
    board->explodeCandyList(*group);
    EXPECT_EQ(typeAt({bornCell->row, bornCell->col}), kCandyAreaBombBase + kGroupColour);
    EXPECT_EQ(typeAt({1, 2}), kCandyNone);
}

TEST_F(ExplosionTest, OrdinaryCandyConvertedIntoASpecialCountsForNoColourGoal) {
    struct Case {
        const char* name;
        ConvertTo convertTo;
        int left;
    };
    const Case cases[] = {
        {"exploded", ConvertTo::Nothing, 9},
        {"converted", ConvertTo::RowStripe, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(colourFive({{2, 2}}), {{kGroupColour, 10}});
        board->explodeCandy(board->candies[2][2], ExplosionReason::Matched, c.convertTo);
        // Gives a candy that flies to its goal time to arrive, so that the goal has been lowered
        // and dyingCount is back at 0.
        run(2.f);
        EXPECT_EQ(level->targets[0].count, c.left);
        EXPECT_EQ(board->dyingCount, 0);
    }
}

TEST_F(ExplosionTest, ColourBombTakesItsColourUnderALockButNotUnderIce) {
    struct Case {
        const char* name;
        std::vector<int> colours;
        std::vector<IntVec2> taken;
    };
    const Case cases[] = {
        {"no colour to choose", {}, {}},
        {"colour 5", {kGroupColour}, {{2, 2}, {4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build({{0, 0, kCandyColorBomb},
               {2, 2, 1000 + kGroupColour},
               {3, 3, 100 + kGroupColour},
               {4, 1, kGroupColour}});
        // With a single colour in the level the bomb's draw is certain, and with none it has
        // nothing to take but still goes off with its sound.
        level->colorCount = static_cast<int>(c.colours.size());
        std::copy(c.colours.begin(), c.colours.end(), level->colors);
        std::vector<CandySprite*> expected;
        for (const IntVec2& cell : c.taken) {
            // The candies are listed row by row, and the comparison at the end also checks that
            // order. The one planted as 100 + 5 is expected to be passed over.
            expected.push_back(board->candies[cell.row][cell.col]);
        }
        EXPECT_TRUE(board->explodeCandyByFunction(
            board->candies[0][0], ExplosionReason::SpecialEffect, ConvertTo::Nothing, 0));
        EXPECT_EQ(board->candies[0][0], nullptr);
        EXPECT_EQ(effectsPlayed(), std::vector<int>{SoundManager::die_candy_6});
        std::vector<CandySprite*> queued;
        for (CandyList* list : BoardInternals(*board).explosionLists()) {
            EXPECT_EQ(list->reason, ExplosionReason::SpecialEffect);
            queued.insert(queued.end(), list->candies.begin(), list->candies.end());
        }
        EXPECT_EQ(queued, expected);
    }
}

TEST_F(ExplosionTest, ScoreLabelRisesInTheCandyColourAndGoesBackToItsPool) {
    build({});
    const float top = BoardInternals(*board).origin().y;
    const float cell = board->cellSize.height;
    struct Case {
        const char* name;
        float y;
        float endY;
    };
    // The label climbs one cell but no higher than one cell above the top row: from half a cell
    // over that row it would reach 1.5 cells and is held at 1.
    const Case cases[] = {
        {"bottom row", board->getCellPosition(4, 0).y, board->getCellPosition(3, 0).y},
        {"top row", top, top + cell},
        {"half a cell over the top row", top + cell / 2, top + cell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->showScoreLabel(120, Vec2(100.f, c.y), 3);
        ASSERT_EQ(labels(), std::vector<std::string>{"120"});
        EXPECT_EQ(BoardInternals(*board).scoreLayer()->getChildren()[0]->getColor(),
                  kCandyColours[3].tint);
        run(1.1f);
        EXPECT_TRUE(BoardInternals(*board).scoreLayer()->getChildren().empty());
        // The board is kept for all three cases, so a count of 1 each time shows that the label is
        // reused; a new one per call would make the pool grow.
        ASSERT_EQ(spawn->getScoreLabelPool().count, 1);
        const Label* label = spawn->getScoreLabelPool()[0];
        EXPECT_NEAR(label->getPosition().y, c.endY, 0.01f);
        EXPECT_EQ(label->getOpacity(), 0);
    }
}

}  // namespace
}  // namespace qz
