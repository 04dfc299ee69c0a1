// Special pairs swapped into each other, and the colour bomb's lightning, played through the
// simulator's touch path.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "board/CandySprite.h"
#include "core/CandyColours.h"
#include "core/CandyList.h"
#include "data/SoundManager.h"
#include "effects/EffectTables.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "harness/PlaySession.h"
#include "level/Level.h"
#include "support/PlayedEffects.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

using Grid = std::vector<std::vector<int>>;

// Colour 5 does not occur in background(), whose codes run from 1 to 4, so a candy of this colour
// stands only where a test has planted it.
constexpr int kColour = 5;
constexpr int kRowStripe = kCandyRowStripeBase + kColour;
constexpr int kColumnStripe = kCandyColumnStripeBase + kColour;
constexpr int kAreaBomb = kCandyAreaBombBase + kColour;
constexpr int kFive = kCandyColorBomb;
constexpr float kFrame = 1.f / 60.f;
// A delay ends in the first frame after it has run out.
constexpr float kSlack = kFrame + 0.001f;
// lightnings() and spinners() recognise effects by the picture a node shows, so both paths have to
// equal the frames the board uses.
constexpr const char* kLightningFrame = "res/pic/ig_efx/efx_lightning6.png";
constexpr const char* kSpinnerFrame = "res/pic/ig_candy/candy_6_0.png";

// Colours 1-4 without a line; colours 5 and 6 are left for the cases.
Grid background(int rows, int cols) {
    Grid grid(rows, std::vector<int>(cols));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // One step to the right raises the code by one and one step down by two, both modulo
            // 4, so neighbours always differ: row 0 reads 1 2 3 4 1 and row 1 reads 3 4 1 2 3.
            grid[row][col] = (2 * row + col) % 4 + 1;
        }
    }
    return grid;
}

int distance(IntVec2 a, IntVec2 b) {
    return std::abs(a.row - b.row) + std::abs(a.col - b.col);
}

// Times are measured from the frame in which the special pair goes off: start() brings the board
// to rest, setOff() steps to that frame, and wait() and secondsUntil() go on from there. The
// session plays on `level` and writes its score there, so it has to be destroyed before the level;
// the order of the two members at the end of the class keeps to this as well.
class CombinationTest : public BoardFixture {
  protected:
    void TearDown() override {
        // The board lives inside the session, so it goes while the base fixture is still set up.
        session.reset();
        BoardFixture::TearDown();
    }

    // Without colours the sources make only moving cakes, which never match.
    void start(const Grid& candies, int colorBits = 0) {
        TestLevel given;
        given.height = static_cast<int>(candies.size());
        given.width = static_cast<int>(candies[0].size());
        given.candies = candies;
        // 99 is more than the 81 cells of the largest board used here, so clearing a board once
        // cannot meet the goal.
        given.targets = {{kCandyColorFirst, 99}};
        given.colorBits = colorBits;
        given.generateMoving = colorBits == 0 ? "true" : "false";
        // The assignment frees the level of the previous case, which is why the looping tests
        // reset the session at the end of each round.
        level = given.build();
        ASSERT_NE(level, nullptr);
        session = std::make_unique<PlaySession>(*level, 1);
        ASSERT_TRUE(session->isReady());
        // Scores and delays are counted from a board at rest, so nothing may still be moving or
        // exploding when the swap is made.
        ASSERT_EQ(session->settle(), PlaySession::Status::Waiting);
    }

    Board& board() const { return session->board(); }

    bool pairQueued() const {
        for (const CandyList* list : BoardInternals(board()).explosionLists()) {
            // Both conditions are needed, because a group matched by a swap can carry
            // specialAtFirst too but has more than two candies.
            if (list->specialAtFirst && list->candies.count == 2) {
                return true;
            }
        }
        return false;
    }

    // Plays the swap and steps to the frame in which the pair goes off.
    void setOff(const SimMove& move) {
        ASSERT_EQ(session->play(move), PlaySession::MoveResult::Accepted) << move.text();
        // The loop stops in the very frame in which the pair's list has gone, so the delays of the
        // lists it leaves behind can be checked at their full length. Sixty frames, one second, is
        // the limit for a pair that never goes off.
        for (int frame = 0; frame < 60 && pairQueued(); ++frame) {
            session->step();
        }
        ASSERT_FALSE(pairQueued());
    }

    // Adding a half rounds to the nearest frame: 1.65 s becomes 99 frames even if the float
    // product falls just short of 99.
    void wait(float seconds) { session->step(static_cast<int>(seconds * 60.f + 0.5f)); }

    // Seconds of play until `done` holds; -1 when it does not within five seconds.
    float secondsUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame <= 300; ++frame) {
            // The condition is tested before the first step, so one that already holds gives 0.
            // The -1 for a timeout lies outside every range the callers accept.
            if (done()) {
                return static_cast<float>(frame) * kFrame;
            }
            session->step();
        }
        return -1.f;
    }

    bool emptyAt(IntVec2 cell) const { return board().candies[cell.row][cell.col] == nullptr; }

    int typeAt(IntVec2 cell) const {
        const CandySprite* candy = board().candies[cell.row][cell.col];
        // An empty cell gives kCandyNone, so callers can compare types without testing for null
        // first.
        return candy != nullptr ? candy->type : kCandyNone;
    }

    std::vector<IntVec2> cellsWhere(const std::function<bool(IntVec2)>& predicate) const {
        std::vector<IntVec2> cells;
        for (int row = 0; row < board().rows; ++row) {
            for (int col = 0; col < board().cols; ++col) {
                if (predicate({row, col})) {
                    cells.push_back({row, col});
                }
            }
        }
        return cells;
    }

    // An empty vector gives true as well, so a caller has to know that its list holds some cells.
    bool allEmpty(const std::vector<IntVec2>& cells) const {
        for (const IntVec2& cell : cells) {
            if (!emptyAt(cell)) {
                return false;
            }
        }
        return true;
    }

    int played(int effect) const {
        // This counts everything recorded so far, not only what the last step played; a test that
        // needs a fresh count clears the calls first.
        const std::vector<int> sounds = ::effectsPlayed(session->sounds());
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), effect));
    }

    std::vector<const Label*> labels() const {
        std::vector<const Label*> shown;
        for (const Node* child : BoardInternals(board()).scoreLayer()->getChildren()) {
            // The cast is unchecked and relies on the score layer holding nothing but labels.
            shown.push_back(static_cast<const Label*>(child));
        }
        return shown;
    }

    std::vector<std::string> labelTexts() const {
        std::vector<std::string> texts;
        for (const Label* label : labels()) {
            texts.push_back(label->getString());
        }
        return texts;
    }

    int effectsAt(const Vec2& position) const {
        int count = 0;
        for (const Node* child : BoardInternals(board()).effectClip()->getChildren()) {
            // Effects of every kind are counted, so a caller that looks for one new effect
            // compares the number before and after. The small tolerance allows for float rounding.
            count += child->getPosition().distance(position) < 0.01f ? 1 : 0;
        }
        return count;
    }

    const Node* burst() const {
        for (const Node* child : BoardInternals(board()).effectClip()->getChildren()) {
            // The user data slot holds the kind of effect as a plain integer, not an address, so
            // it is converted and never dereferenced.
            if (reinterpret_cast<intptr_t>(child->getUserData()) == kEffectFiveBurst) {
                return child;
            }
        }
        return nullptr;
    }

    int lightnings() const { return countShowing(board().effectLayer, kLightningFrame); }
    int spinners() const { return countShowing(board().effectLayer, kSpinnerFrame); }

    // The colour bomb's targets, waiting for its lightning.
    const CandyList* targetList() const {
        for (const CandyList* list : BoardInternals(board()).explosionLists()) {
            // The first list with time left is taken, whichever effect queued it, so this is meant
            // for moments when only the colour bomb has a delayed list.
            if (list->delay > 0.f) {
                return list;
            }
        }
        return nullptr;
    }

    std::unique_ptr<Level> level;
    std::unique_ptr<PlaySession> session;
};

TEST_F(CombinationTest, TwoStripesClearTheMovedCandysRowAndColumnATenthOfASecondLater) {
    Grid grid = background(5, 5);
    grid[2][1] = kRowStripe;
    grid[2][2] = kColumnStripe;
    start(grid);
    // Taken before the swap, while the partner still stands here. Afterwards the pointer is only
    // compared, never read.
    const CandySprite* partner = board().candies[2][2];
    // The moved stripe ends at (2, 2), its partner at (2, 1).
    setOff({2, 1, Direction::Right});
    EXPECT_EQ(labelTexts(), std::vector<std::string>{"300"}) << "2 x 50 + 200";
    ASSERT_EQ(BoardInternals(board()).explosionLists().count, 1);
    const List<CandySprite*>& lines = BoardInternals(board()).explosionLists()[0]->candies;
    // Row 2 and column 2 share one cell and so cover 5 + 5 - 1 = 9. The two stripes stood on two
    // of these and have already gone off, which leaves 7.
    EXPECT_EQ(lines.count, 7);
    EXPECT_FALSE(lines.contains(const_cast<CandySprite*>(partner)));
    // One cell of the row gives the time; the loop below then checks the whole board in the same
    // frame, with no step in between that could refill it.
    EXPECT_NEAR(secondsUntil([&] { return emptyAt({2, 0}); }), 0.1f, kSlack);
    for (const IntVec2& cell : cellsWhere([](IntVec2) { return true; })) {
        EXPECT_EQ(emptyAt(cell), cell.row == 2 || cell.col == 2) << cell.row << "," << cell.col;
    }
    EXPECT_EQ(level->score, 300 + 7 * 60);
    EXPECT_EQ(played(SoundManager::die_candy_2x3), 1);
}

TEST_F(CombinationTest, StripeAndAreaBombClearThreeLinesThenThreeLinesAcross) {
    struct Case {
        const char* name;
        IntVec2 stripeAt;
        int stripe;
        IntVec2 bombAt;
        SimMove move;
        // Where the stripe and the bomb stand after the swap.
        IntVec2 stripeEnds;
        IntVec2 bombEnds;
        bool rowsFirst;
    };
    // In both cases the stripe ends at an edge, so one of its three-line bands is cut to two
    // lines. A band centred on the bomb, one cell further in, would keep all three, so the counts
    // show which candy is the centre.
    const Case cases[] = {
        {"row stripe moved into the top row",
         {1, 2},
         kRowStripe,
         {0, 2},
         {1, 2, Direction::Up},
         {0, 2},
         {1, 2},
         true},
        {"bomb moved off the left column",
         {2, 1},
         kColumnStripe,
         {2, 0},
         {2, 0, Direction::Right},
         {2, 0},
         {2, 1},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = background(6, 6);
        grid[c.stripeAt.row][c.stripeAt.col] = c.stripe;
        grid[c.bombAt.row][c.bombAt.col] = kAreaBomb;
        start(grid);
        const IntVec2 s = c.stripeEnds;
        // `rows` picks the axis: true gives the band of rows around the stripe, false the band of
        // columns.
        auto inLines = [s](IntVec2 cell, bool rows) {
            return std::abs(rows ? cell.row - s.row : cell.col - s.col) <= 1;
        };
        // In both cases this comes to 2 x 6 - 2 = 10 cells, as the pair's own two are already
        // empty. The second wave is left with 3 x 4 = 12, since the cells where the bands cross
        // belong to the first.
        const std::vector<IntVec2> first = cellsWhere([&](IntVec2 cell) {
            return inLines(cell, c.rowsFirst) && cell != s && cell != c.bombEnds;
        });
        const std::vector<IntVec2> secondOnly = cellsWhere([&](IntVec2 cell) {
            return inLines(cell, !c.rowsFirst) && !inLines(cell, c.rowsFirst);
        });
        const Vec2 stripePosition = board().getCellPosition(s.row, s.col);
        setOff(c.move);
        ASSERT_EQ(labels().size(), 1u);
        EXPECT_EQ(labels()[0]->getString(), "350") << "2 x 50 + 250";
        // Only x is compared, because a score label moves upwards while it is shown.
        EXPECT_FLOAT_EQ(labels()[0]->getPosition().x, stripePosition.x) << "shown at the stripe";
        const float firstWave = secondsUntil([&] { return allEmpty(first); });
        EXPECT_NEAR(firstWave, 0.15f, kSlack);
        for (const IntVec2& cell : secondOnly) {
            EXPECT_FALSE(emptyAt(cell)) << cell.row << "," << cell.col;
        }
        const int effectsBefore = effectsAt(stripePosition);
        const float secondWave = secondsUntil([&] { return allEmpty(secondOnly); });
        // The second time starts where the first ended, so the sum is the delay counted from the
        // pair going off.
        EXPECT_NEAR(firstWave + secondWave, 0.5f, kSlack);
        EXPECT_EQ(effectsAt(stripePosition), effectsBefore + 1)
            << "the lines across show when they go off";
        // Each wave is a further cascade step and adds 10 per candy: 350 + 10 x 60 + 12 x 70 =
        // 1790.
        EXPECT_EQ(level->score, 350 + 60 * static_cast<int>(first.size()) +
                                    70 * static_cast<int>(secondOnly.size()));
        EXPECT_EQ(played(SoundManager::die_candy_5x2), 1);
        session.reset();
    }
}

TEST_F(CombinationTest, TwoAreaBombsClearEverythingWithinThreeStepsOfEither) {
    struct Case {
        const char* name;
        IntVec2 moved;
        Direction direction;
        IntVec2 other;
        int cleared;
    };
    // A diamond of radius 3 has 25 cells, and a second one shifted by a column adds 7; without the
    // two bombs that leaves 30. In the corner, rows 0 to 3 keep 5, 4, 3 and 2 cells, which is 14 -
    // 2 = 12.
    const Case cases[] = {
        {"in the middle", {4, 3}, Direction::Right, {4, 4}, 30},
        {"in a corner", {0, 1}, Direction::Left, {0, 0}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = background(9, 9);
        grid[c.moved.row][c.moved.col] = kAreaBomb;
        grid[c.other.row][c.other.col] = kAreaBomb;
        start(grid);
        // The swap merely exchanges the two bombs, so the cells they started on also serve as the
        // centres afterwards.
        auto near = [&](IntVec2 cell) {
            return std::min(distance(cell, c.moved), distance(cell, c.other)) <= 3;
        };
        const std::vector<IntVec2> area = cellsWhere(
            [&](IntVec2 cell) { return near(cell) && cell != c.moved && cell != c.other; });
        EXPECT_EQ(static_cast<int>(area.size()), c.cleared);
        setOff({c.moved.row, c.moved.col, c.direction});
        EXPECT_EQ(labelTexts(), std::vector<std::string>{"400"}) << "2 x 50 + 300";
        EXPECT_NEAR(secondsUntil([&] { return allEmpty(area); }), 0.15f, kSlack);
        for (const IntVec2& cell : cellsWhere([](IntVec2) { return true; })) {
            EXPECT_EQ(emptyAt(cell), near(cell)) << cell.row << "," << cell.col;
        }
        EXPECT_EQ(level->score, 400 + 60 * c.cleared);
        EXPECT_EQ(played(SoundManager::die_candy_5x5), 1);
        session.reset();
    }
}

TEST_F(CombinationTest, ColourBombWithASpecialTurnsFifteenOfTheColourIntoThatSpecial) {
    struct Case {
        const char* name;
        int partner;
        std::vector<int> becomes;
    };
    const Case cases[] = {
        {"stripe", kRowStripe, {kRowStripe, kColumnStripe}},
        {"area bomb", kAreaBomb, {kAreaBomb}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = background(9, 9);
        // Twenty of the colour, no two side by side.
        std::vector<IntVec2> planted;
        for (int row = 0; row < 8 && planted.size() < 20; ++row) {
            // The starting column moves on with the row, so the colour lies on diagonals: 0 3 6,
            // then 1 4 7, then 2 5 8. Three in each of rows 0 to 5 and two in row 6 make 20, five
            // more than the bomb may take.
            for (int col = row % 3; col < 9 && planted.size() < 20; col += 3) {
                grid[row][col] = kColour;
                planted.push_back({row, col});
            }
        }
        grid[8][0] = kFive;
        grid[8][1] = c.partner;
        start(grid);
        // The candies themselves are remembered, so that each target can be traced back to a
        // planted one.
        std::vector<CandySprite*> ofTheColour;
        for (const IntVec2& cell : planted) {
            ofTheColour.push_back(board().candies[cell.row][cell.col]);
        }
        setOff({8, 1, Direction::Left});
        const CandyList* targets = targetList();
        ASSERT_NE(targets, nullptr);
        ASSERT_EQ(targets->candies.count, 15);
        for (CandySprite* target : targets->candies) {
            EXPECT_NE(std::find(ofTheColour.begin(), ofTheColour.end(), target), ofTheColour.end());
        }
        // The delay grows with the number of targets: (15 + 4) x 0.1 s.
        EXPECT_NEAR(targets->delay, 1.9f, 0.001f);
        EXPECT_EQ(lightnings(), 15);
        EXPECT_EQ(spinners(), 1);
        EXPECT_EQ(played(SoundManager::die_candy_6), 1);
        // The last lightning lands at 1.6 s; the first new special goes off at 1.8 s.
        wait(1.65f);
        std::vector<int> turned;
        int untouched = 0;
        for (const IntVec2& cell : planted) {
            if (typeAt(cell) == kColour) {
                ++untouched;
            } else if (std::find(c.becomes.begin(), c.becomes.end(), typeAt(cell)) !=
                       c.becomes.end()) {
                // Only the kinds the partner may produce are collected, so a planted candy that
                // became anything else is missing from both counts.
                turned.push_back(typeAt(cell));
            }
        }
        EXPECT_EQ(turned.size(), 15u);
        EXPECT_EQ(untouched, 5);
        // A stripe has to yield both directions among the fifteen, not just copies of the partner.
        for (int kind : c.becomes) {
            EXPECT_NE(std::find(turned.begin(), turned.end(), kind), turned.end()) << kind;
        }
        EXPECT_EQ(spinners(), 0);
        EXPECT_EQ(level->score, 0) << "the score waits for the burst";
        // This brings the time to 1.75 s, after the burst has paid its score but before the first
        // new special goes off and adds its own.
        wait(0.1f);
        EXPECT_EQ(level->score, 400) << "2 x 50 + 300";
        session.reset();
    }
}

TEST_F(CombinationTest, TwoColourBombsTakeEveryExplodableCandyUnderALargerBurst) {
    Grid grid = background(5, 5);
    grid[2][1] = kFive;
    grid[2][2] = kFive;
    // The drop is the one candy here that cannot be exploded, so it must be neither struck nor
    // counted.
    grid[0][0] = kCandyDrop1;
    start(grid);
    setOff({2, 1, Direction::Right});
    const Node* shown = burst();
    ASSERT_NE(shown, nullptr);
    const Vec2 between = (board().getCellPosition(2, 1) + board().getCellPosition(2, 2)) * 0.5f;
    EXPECT_LT(shown->getPosition().distance(between), 0.01f);
    EXPECT_FLOAT_EQ(shown->getScale(), 2.f * board().boardScale);
    // The two bombs and the drop are left out of the 25 cells, which gives 22 targets and a delay
    // of 26 x 0.1 = 2.6 s.
    const int others = 5 * 5 - 3;
    EXPECT_EQ(lightnings(), others);
    ASSERT_NE(targetList(), nullptr);
    EXPECT_NEAR(targetList()->delay, (others + 4) * 0.1f, 0.001f);
    EXPECT_EQ(played(SoundManager::die_candy_6x6), 1);
    EXPECT_EQ(played(SoundManager::die_candy_6), 0);
    // The last lightning lands at 2.3 s, the burst ends at 2.4 s.
    wait(2.35f);
    for (const IntVec2& cell : cellsWhere([](IntVec2) { return true; })) {
        // The drop is still in its cell although everything below it has gone, as nothing has
        // fallen yet.
        EXPECT_EQ(emptyAt(cell), cell.row != 0 || cell.col != 0) << cell.row << "," << cell.col;
    }
    EXPECT_EQ(spinners(), 0);
    EXPECT_EQ(level->score, 0);
    wait(0.1f);
    // The 22 struck candies add nothing of their own; the pair's score is all there is.
    EXPECT_EQ(level->score, 600) << "2 x 50 + 500";
    EXPECT_EQ(labelTexts(), std::vector<std::string>{"600"});
    EXPECT_EQ(labels()[0]->getColor(), kCandyColours[0].tint);
}

TEST_F(CombinationTest, ColourBombWithNothingToStrikeJustExplodesThePair) {
    struct Case {
        const char* name;
        int partner;
        bool swapped;
        int score;
        int bombSounds;
    };
    // Colour 6 is not in the background, so after the swap the partner is the only candy of its
    // colour and no target remains; the bomb still earns its bonus and plays its sound. Without a
    // colour the pair counts as two plain candies at 50.
    const Case cases[] = {
        {"ordinary candy alone in its colour", 6, true, 2 * 50 + 300, 1},
        {"partner without a colour, as a group of two", kCandyChocolate, false, 2 * 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = background(5, 5);
        grid[2][1] = kFive;
        grid[2][2] = c.partner;
        start(grid);
        if (c.swapped) {
            setOff({2, 1, Direction::Right});
        } else {
            // The swap never pairs these; queued as it would queue a pair.
            auto* pair = new CandyList(2);
            pair->candies.add(board().candies[2][1]);
            pair->candies.add(board().candies[2][2]);
            pair->specialAtFirst = true;
            BoardInternals(board()).explosionLists().add(pair);
            session->sounds().clearCalls();
            // Called directly, without stepping the session, so the checks below see just what
            // this one pass did.
            EXPECT_TRUE(board().explodeCandies());
        }
        EXPECT_TRUE(emptyAt({2, 1}));
        EXPECT_TRUE(emptyAt({2, 2}));
        EXPECT_TRUE(BoardInternals(board()).explosionLists().isEmpty());
        EXPECT_EQ(burst(), nullptr);
        EXPECT_EQ(lightnings(), 0);
        EXPECT_EQ(level->score, c.score);
        EXPECT_EQ(labelTexts(), std::vector<std::string>{std::to_string(c.score)});
        EXPECT_EQ(played(SoundManager::die_candy_6), c.bombSounds);
        session.reset();
    }
}

TEST_F(CombinationTest, ColourBombSetOffByAStripeLightsEveryCandyOfOneColour) {
    // Moving the 5 from (2, 1) to (2, 2) completes column 2 with the stripe in the middle. The
    // stripe then clears row 1, and the bomb at its end is set off with no partner to name a
    // colour.
    Grid grid = background(5, 5);
    grid[0][2] = kColour;
    grid[1][2] = kRowStripe;
    grid[2][1] = kColour;
    grid[1][4] = kFive;
    // Colours 1-4: the bomb always finds candies of the colour it draws.
    start(grid, 0x0f);
    const Vec2 bombPosition = board().getCellPosition(1, 4);
    ASSERT_EQ(session->play({2, 1, Direction::Right}), PlaySession::MoveResult::Accepted);
    ASSERT_GE(secondsUntil([&] { return lightnings() > 0; }), 0.f);
    const CandyList* targets = targetList();
    ASSERT_NE(targets, nullptr);
    // The bomb draws its colour, so the number of targets is not known beforehand and the times
    // below are worked out from it.
    const int count = targets->candies.count;
    EXPECT_EQ(lightnings(), count);
    EXPECT_NEAR(targets->delay, (count + 4) * 0.1f, 0.001f);
    std::vector<IntVec2> struck;
    const int colour = candyColor(targets->candies[0]->type);
    for (const CandySprite* target : targets->candies) {
        EXPECT_EQ(candyColor(target->type), colour);
        // The cells are noted now, while the targets still stand on the board.
        struck.push_back({target->cell->row, target->cell->col});
    }
    EXPECT_NE(colour, 0);
    const Node* shown = burst();
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(shown->getPosition().distance(bombPosition), 0.01f);
    EXPECT_FLOAT_EQ(shown->getScale(), 1.5f * board().boardScale);
    EXPECT_EQ(played(SoundManager::die_candy_6), 1);
    const int before = level->score;
    // Half a frame step of 0.1 s past the last lightning and before the burst ends: with 4 targets
    // that is 0.55 s, between 0.5 s and 0.6 s.
    wait((count + 1) * 0.1f + 0.05f);
    EXPECT_TRUE(allEmpty(struck));
    EXPECT_EQ(spinners(), 0);
    EXPECT_EQ(level->score, before);
    wait(0.1f);
    // What the stripe's row had scored when it reached the bomb: three candies at 60.
    EXPECT_EQ(level->score, before + 3 * 60);
}

}  // namespace
}  // namespace qz
