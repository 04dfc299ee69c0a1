/*
 * Runs the board's boosters against small hand-built levels and checks which cells they clear,
 * what they cost, how they are timed and when they are refused. A test calls play, which uses
 * start to build the level, board and scene and then steps frames until the board waits for input;
 * the pre-level test calls start alone, because it watches what happens before that point. The
 * booster is then either armed and tapped through the runner or passed straight to useBooster.
 * Results are read from the queued explosion lists, the stock in GameData, and the callbacks that
 * start hooks up. Each start clears those recordings and repoints level and board, so table-driven
 * tests can begin a new board for every case.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/BoardFixture.h"
#include "board/BoardInternals.h"
#include "core/CandyList.h"
#include "data/GameData.h"
#include "dialog/LevelBoosterDialog.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "level/Level.h"
#include "scene/GameState.h"
#include "support/TempStore.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

using Cells = std::vector<std::pair<int, int>>;

constexpr const char* kLightningFrame = "res/pic/ig_efx/efx_lightning6.png";
constexpr const char* kSpinnerFrame = "res/pic/ig_candy/candy_6_0.png";
constexpr int kFreshStock = 3;
constexpr float kFrame = 1.f / 60.f;
constexpr int kBlockingHole = 2;
constexpr int kBackground[4] = {1, 3, 4, 5};

// Four colours, never 2, in a pattern without a line of three; `planted` codes go on top.
TestLevel noLines(int size, const std::vector<std::pair<std::pair<int, int>, int>>& planted = {}) {
    TestLevel description;
    description.height = description.width = size;
    description.candies.assign(size, std::vector<int>(size));
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Each step right moves one place through the four colours and each step down moves
            // two, so neighbours always differ. Row 0 reads 1, 3, 4, 5, 1 and row 1 reads 4, 5, 1,
            // 3, 4; column 0 therefore alternates 1, 4, 1, 4 and cannot form a line.
            description.candies[row][col] = kBackground[(2 * row + col) % 4];
        }
    }
    for (const auto& [cell, code] : planted) {
        description.candies[cell.first][cell.second] = code;
    }
    description.targets = {{1, 999}};
    return description;
}

// The progress store of a fresh install, for the duration of a test.
class Store : public TempStoreTest {
  public:
    // TestBody is pure virtual in a googletest fixture, so it needs a body before Store can be a
    // plain member of another fixture. open and close give that owner access to the protected
    // set-up and tear-down.
    void TestBody() override {}
    void open() { SetUp(); }
    void close() { TearDown(); }
};

// A copy of one explosion list by value, with cells instead of candy pointers, so it can still be
// compared after the board has moved on.
struct Queued {
    ExplosionReason reason;
    float delay;
    Cells cells;
};

class BoosterTest : public BoardFixture {
  protected:
    void SetUp() override {
        // The store opens before the base fixture is set up and closes after it is torn down, so
        // the board fixture lives entirely within the store's lifetime.
        store.open();
        BoardFixture::SetUp();
    }
    void TearDown() override {
        BoardFixture::TearDown();
        store.close();
    }

    // The board of the level running in a scene, `beforeStart` applied to the level first.
    Board* start(const TestLevel& description,
                 const std::function<void(Level&)>& beforeStart = nullptr) {
        resetPlayState();
        // Earlier boards stay in their scenes until the runner replaces them.
        levels.push_back(description.build());
        // The raw pointer follows the newest level, while the vector keeps ownership of it and of
        // the earlier ones.
        level = levels.back().get();
        // An ASSERT cannot be used here because it returns without a value and this function
        // returns a Board*.
        EXPECT_NE(level, nullptr);
        // Runs before the board is created, so the board is built from the changed level.
        if (beforeStart) {
            beforeStart(*level);
        }
        board = Board::createWithLevel(level);
        disarmed.clear();
        queued.clear();
        stockChanges = 0;
        // The queue is copied at the moment of disarming, so tests see what the booster queued
        // before later frames can work it off.
        board->boosterDisarmed = [this](BoosterType type) {
            disarmed.push_back(type);
            queued = snapshot();
        };
        board->boosterStockChanged = [this] { ++stockChanges; };
        Scene* scene = Scene::create();
        scene->addChild(board);
        runner.runScene(scene);
        return board;
    }

    void play(const TestLevel& description) {
        start(description);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(stepUntilWaiting());
    }

    // Returns at once, without a single step, if the board is already Waiting, so it is only
    // useful once the state has changed. The limit of 900 frames is 15 seconds at 60 frames a
    // second and turns a stuck board into a failure instead of an endless loop.
    bool stepUntilWaiting(int frames = 900) {
        for (int i = 0; i < frames && board->state != Board::State::Waiting; ++i) {
            runner.step();
        }
        return board->state == Board::State::Waiting;
    }

    // Takes the player's route: arm the booster, then touch the cell. Tests that call useBooster
    // directly bypass the selection.
    void tapWith(BoosterType type, int row, int col) {
        board->selectedBooster = type;
        runner.tap(board->getCellPosition(row, col));
    }

    std::vector<Queued> snapshot() const {
        std::vector<Queued> lists;
        for (const CandyList* list : BoardInternals(*board).explosionLists()) {
            Cells cells;
            for (const CandySprite* candy : list->candies) {
                cells.emplace_back(candy->cell->row, candy->cell->col);
            }
            // Sorting by row and then column makes the result independent of the order in which
            // candies were queued; expected lists must be written in that same order.
            std::sort(cells.begin(), cells.end());
            lists.push_back({list->reason, list->delay, cells});
        }
        return lists;
    }

    static int stock(BoosterType type) {
        return GameData::getInstance()->boosterCount[static_cast<int>(type)];
    }

    // A cell without a candy reads as kCandyNone, so callers can ask about holes and gaps without
    // a null check.
    int typeAt(int row, int col) const {
        const CandySprite* candy = board->candies[row][col];
        return candy != nullptr ? candy->type : kCandyNone;
    }

    int count(const std::function<bool(int)>& kind) const {
        int found = 0;
        for (int row = 0; row < board->rows; ++row) {
            for (int col = 0; col < board->cols; ++col) {
                found += kind(typeAt(row, col)) ? 1 : 0;
            }
        }
        return found;
    }

    Store store;
    std::vector<std::unique_ptr<Level>> levels;
    Level* level = nullptr;
    Board* board = nullptr;
    std::vector<BoosterType> disarmed;
    // Filled only by the boosterDisarmed callback, so it stays empty when a tap leaves the booster
    // armed.
    std::vector<Queued> queued;
    int stockChanges = 0;
};

// Cells come out in ascending column order, which already matches the sorting done by snapshot.
Cells row(int r, int cols) {
    Cells cells;
    for (int c = 0; c < cols; ++c) {
        cells.emplace_back(r, c);
    }
    return cells;
}

TEST_F(BoosterTest, RowClearTakesTheWholeRowAndOneFromStockButNoMove) {
    play(noLines(9));
    ASSERT_EQ(board->turnCount, 1);
    ASSERT_EQ(level->movesLeft, 9);
    tapWith(BoosterType::RowClear, 4, 3);
    EXPECT_EQ(disarmed, std::vector<BoosterType>{BoosterType::RowClear});
    EXPECT_EQ(board->selectedBooster, BoosterType::NoBooster);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].reason, ExplosionReason::Booster);
    EXPECT_FLOAT_EQ(queued[0].delay, 0.1f);
    EXPECT_EQ(queued[0].cells, row(4, 9));
    EXPECT_EQ(stock(BoosterType::RowClear), kFreshStock - 1);
    // The stock is also written to the saved settings: the first entry drops from 3 to 2 and the
    // other four stay at 3.
    EXPECT_EQ(GameData::getInstance()->userDefault->getStringForKey("BoosterCount"), "2,3,3,3,3,");
    EXPECT_EQ(stockChanges, 1);

    ASSERT_TRUE(stepUntilWaiting());
    // Once the board is at rest, the cleared row has been refilled and no cell is left without a
    // candy.
    EXPECT_EQ(count([](int type) { return type == kCandyNone; }), 0);
    EXPECT_EQ(board->turnCount, 1);
    EXPECT_EQ(level->movesLeft, 9);

    // The hinted pair supplies a valid swap on a board whose refilled candies the test does not
    // know in advance.
    ASSERT_NE(board->hintCandy1, nullptr);
    ASSERT_NE(board->hintCandy2, nullptr);
    runner.drag(board->hintCandy1->getPosition(), board->hintCandy2->getPosition(), 4);
    // Waiting alone is not enough as a stop condition, since the board may still be in that state
    // right after the drag. Requiring turn 2 as well ensures that the move has been played out. It
    // shows that the free turn covers just the booster and the next swap costs a move, from 9 to
    // 8.
    for (int i = 0; i < 900 && (board->turnCount < 2 || board->state != Board::State::Waiting);
         ++i) {
        runner.step();
    }
    EXPECT_EQ(board->turnCount, 2);
    EXPECT_EQ(level->movesLeft, 8);
}

TEST_F(BoosterTest, EachBoosterClearsItsArea) {
    // (4, 4) is a hole: an area reaching it simply has one candy fewer.
    TestLevel description = noLines(5);
    description.cells = {{}, {}, {}, {}, {0, 0, 0, 0, kBlockingHole}};
    const Cells column2 = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};
    Cells cross = row(2, 5);
    // Row 2 already contains (2, 2), so the column adds only its other four cells, giving nine
    // without a duplicate.
    cross.insert(cross.end(), {{0, 2}, {1, 2}, {3, 2}, {4, 2}});
    std::sort(cross.begin(), cross.end());
    struct Case {
        const char* name;
        BoosterType type;
        int row, col;
        Cells cleared;
    };
    // Areas are cut off at the edge and at the hole. The square around (3, 4) spans rows 2 to 4
    // and columns 3 to 5; column 5 lies outside the board and (4, 4) is the hole, which leaves
    // five of nine cells.
    const Case cases[] = {
        {"row", BoosterType::RowClear, 2, 2, row(2, 5)},
        {"column", BoosterType::ColumnClear, 2, 2, column2},
        {"column over the hole", BoosterType::ColumnClear, 1, 4, {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
        {"row and column", BoosterType::CrossClear, 2, 2, cross},
        {"square",
         BoosterType::AreaClear,
         2,
         2,
         {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},
        {"square at the hole",
         BoosterType::AreaClear,
         3,
         4,
         {{2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(description);
        // Stock and effect count are read for each case, so the checks measure the change this
        // booster makes and not an absolute value.
        const int before = stock(c.type);
        const int effects = BoardInternals(*board).effectClip()->getChildrenCount();
        tapWith(c.type, c.row, c.col);
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].cells, c.cleared);
        EXPECT_EQ(queued[0].reason, ExplosionReason::Booster);
        EXPECT_EQ(BoardInternals(*board).effectClip()->getChildrenCount(), effects + 1);
        EXPECT_EQ(stock(c.type), before - 1);
        EXPECT_EQ(board->state, Board::State::Explode);
        EXPECT_TRUE(BoardInternals(*board).skipNextTurn());
    }
}

TEST_F(BoosterTest, RefusedBoosterCostsNothing) {
    TestLevel description = noLines(5, {{{2, 2}, kCandyChocolate}, {{0, 0}, kCandyColorBomb}});
    description.cells = {{}, {}, {}, {}, {0, 0, 0, 0, kBlockingHole}};
    struct Case {
        const char* name;
        BoosterType type;
        int row, col;
        bool* flag;
        // Tells two kinds of refusal apart: a colour booster on an unsuitable candy is put away
        // and reported as disarmed, while a tap that is ignored leaves the booster selected.
        // Neither touches the stock.
        bool staysArmed;
    };
    const Case cases[] = {
        {"colour booster on chocolate", BoosterType::ColorClear, 2, 2, nullptr, false},
        {"colour booster on a colour bomb", BoosterType::ColorClear, 0, 0, nullptr, false},
        {"paused", BoosterType::RowClear, 1, 1, &GameState::_isPaused, true},
        {"level ended", BoosterType::AreaClear, 1, 1, &GameState::_isEnded, true},
        {"empty cell", BoosterType::RowClear, 4, 4, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(description);
        // The flag goes up only after play, when the board has already come to rest.
        if (c.flag != nullptr) {
            *c.flag = true;
        }
        const int type = typeAt(c.row, c.col);
        const int before = stock(c.type);
        tapWith(c.type, c.row, c.col);
        // Ten frames are about 0.17 seconds, longer than the 0.1 second delay of a row booster's
        // list, so a wrongly started clearing would have time to show.
        runner.step(10);
        EXPECT_TRUE(BoardInternals(*board).explosionLists().isEmpty());
        EXPECT_EQ(typeAt(c.row, c.col), type);
        EXPECT_EQ(stock(c.type), before);
        EXPECT_EQ(stockChanges, 0);
        EXPECT_EQ(board->state, Board::State::Waiting);
        EXPECT_EQ(board->selectedBooster, c.staysArmed ? c.type : BoosterType::NoBooster);
        EXPECT_EQ(disarmed,
                  c.staysArmed ? std::vector<BoosterType>{} : std::vector<BoosterType>{c.type});
        if (c.flag != nullptr) {
            // The direct call has to refuse as well, not just the tap. Cell (1, 1) holds an
            // ordinary candy, so the flag is the only reason left for refusing.
            EXPECT_FALSE(board->useBooster(c.type, board->candies[1][1]));
            EXPECT_EQ(stock(c.type), before);
        }
    }
}

TEST_F(BoosterTest, SecondBoosterBeforeTheBoardSettlesIsRefused) {
    play(noLines(5));
    ASSERT_TRUE(board->useBooster(BoosterType::RowClear, board->candies[2][2]));
    EXPECT_FALSE(board->useBooster(BoosterType::ColumnClear, board->candies[0][0]));
    // Even a board back at rest waits for the free turn to pass first.
    board->state = Board::State::Waiting;
    EXPECT_FALSE(board->useBooster(BoosterType::ColumnClear, board->candies[0][0]));
    EXPECT_EQ(BoardInternals(*board).explosionLists().count, 1);
    EXPECT_EQ(stock(BoosterType::ColumnClear), kFreshStock);
    // Undoes the forced state; otherwise stepUntilWaiting would return immediately and the first
    // booster would never be played out.
    board->state = Board::State::Explode;
    ASSERT_TRUE(stepUntilWaiting());
    EXPECT_TRUE(board->useBooster(BoosterType::ColumnClear, board->candies[0][0]));
    EXPECT_EQ(stock(BoosterType::ColumnClear), kFreshStock - 1);
}

TEST_F(BoosterTest, ColourBoosterSendsOneLightningPerCandyOfItsColour) {
    // Seven candies of colour 2, none in a line; the pig of colour 2 is left alone.
    const Cells twos = {{0, 0}, {0, 2}, {1, 4}, {2, 1}, {3, 3}, {4, 0}, {4, 4}};
    std::vector<std::pair<std::pair<int, int>, int>> planted;
    for (const auto& cell : twos) {
        planted.push_back({cell, 2});
    }
    planted.push_back({{4, 2}, kCandyPigBase + 2});
    // The background has no colour 2, so the planted candies are the only possible targets.
    play(noLines(5, planted));
    std::vector<CandySprite*> targets;
    for (const auto& [r, c] : twos) {
        targets.push_back(board->candies[r][c]);
    }
    CandySprite* pig = board->candies[4][2];
    ASSERT_TRUE(board->useBooster(BoosterType::ColorClear, board->candies[2][1]));
    // Taken before any frame runs, while the list with its 1.1 second delay is still queued.
    const std::vector<Queued> lists = snapshot();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].reason, ExplosionReason::SpecialEffect);
    EXPECT_NEAR(lists[0].delay, 1.1f, 1e-5f);
    EXPECT_EQ(lists[0].cells, twos);
    EXPECT_EQ(countShowing(board->effectLayer, kSpinnerFrame), 1);
    // All seven lightning nodes exist from the start and become visible one after another.
    EXPECT_EQ(countShowing(board->effectLayer, kLightningFrame), 7);

    std::vector<const Node*> seen;
    std::vector<float> shownAt;
    std::vector<float> landedAt(targets.size(), -1.f);
    std::vector<bool> spinnerAfterLanding(targets.size());
    // Sixty frames cover one second: the last strike lands at about 0.8 seconds, and the loop ends
    // before the list's delay of 1.1 seconds is over.
    for (int frame = 1; frame <= 60; ++frame) {
        runner.step();
        const float now = static_cast<float>(frame) * kFrame;
        for (const Node* child : board->effectLayer->getChildren()) {
            // A lightning stays visible for several frames, so only its first visible frame is
            // recorded.
            if (shows(child, kLightningFrame) && child->isVisible() &&
                std::find(seen.begin(), seen.end(), child) == seen.end()) {
                seen.push_back(child);
                shownAt.push_back(now);
            }
        }
        for (size_t i = 0; i < targets.size(); ++i) {
            // A negative time means not yet hit, which keeps the first frame in which the candy is
            // dead.
            if (landedAt[i] < 0.f && targets[i]->dead) {
                landedAt[i] = now;
                spinnerAfterLanding[i] = countShowing(board->effectLayer, kSpinnerFrame) == 1;
            }
        }
    }
    ASSERT_EQ(shownAt.size(), 7u);
    for (size_t i = 0; i < shownAt.size(); ++i) {
        // Strikes start 0.1 seconds apart and take 0.1 seconds to land: the first shows at 0.1 and
        // lands at 0.2, the seventh shows at 0.7 and lands at 0.8. Because landedAt follows the
        // order of twos, this also checks that candies are hit row by row. Both tolerances stay
        // below half the spacing, so swapped strikes would fail.
        EXPECT_NEAR(shownAt[i], 0.1f * static_cast<float>(i + 1), 1.5f * kFrame) << i;
        // Two steps, each of which may end a frame late.
        EXPECT_NEAR(landedAt[i], 0.1f * static_cast<float>(i + 2), 2.5f * kFrame) << i;
    }
    // The spinner is still there after each of the first six hits and is gone in the frame in
    // which the seventh lands.
    EXPECT_EQ(spinnerAfterLanding, (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_EQ(countShowing(board->effectLayer, kSpinnerFrame), 0);
    EXPECT_EQ(countShowing(board->effectLayer, kLightningFrame), 0);
    EXPECT_FALSE(pig->dead);
    EXPECT_EQ(stock(BoosterType::ColorClear), kFreshStock - 1);
    ASSERT_TRUE(stepUntilWaiting());
    EXPECT_EQ(board->turnCount, 1);
}

TEST_F(BoosterTest, PreLevelBoostersTurnUpToTheirCountOfOrdinaryCandiesIntoSpecials) {
    // Two ordinary candies among striped ones and an area bomb, no line.
    TestLevel fewOrdinary;
    // Only 1 and 2 are ordinary here. 13, 15, 16 and 14 are row stripes, 24 and 23 column stripes,
    // and 35 is an area bomb, which gives the starting counts 4, 2 and 1 in the first case.
    fewOrdinary.candies = {{1, 13, 24}, {15, 2, 16}, {23, 14, 35}};
    fewOrdinary.targets = {{1, 999}};
    struct Case {
        const char* name;
        TestLevel description;
        // Kinds 0, 1 and 2 make a row stripe, a column stripe and an area bomb. With two ordinary
        // candies for three boosters, the first two are used up and the bomb finds no candy, so
        // the bomb count stays at 1.
        std::vector<int> boosters;
        int rowStripes, columnStripes, areaBombs;
    };
    auto isRow = [](int t) { return t >= 11 && t <= 16; };
    auto isColumn = [](int t) { return t >= 21 && t <= 26; };
    auto isBomb = [](int t) { return t >= 31 && t <= 36; };
    const Case cases[] = {
        {"more boosters than ordinary candies", fewOrdinary, {0, 1, 2}, 4 + 1, 2 + 1, 1},
        {"one booster on a full board", noLines(5), {2}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boosters are added to the level before the board exists, as start runs this callback
        // first.
        start(c.description, [&c](Level& played) {
            for (int kind : c.boosters) {
                played.selectedBoosters.add(kind);
            }
        });
        const int ordinary = count([](int t) { return t >= 1 && t <= 6; });
        // Remembered now because after the conversion a new special could not be told from one
        // that was there from the beginning.
        Cells ordinaryCells;
        for (int r = 0; r < board->rows; ++r) {
            for (int col = 0; col < board->cols; ++col) {
                if (typeAt(r, col) >= 1 && typeAt(r, col) <= 6) {
                    ordinaryCells.emplace_back(r, col);
                }
            }
        }
        runner.step();
        EXPECT_TRUE(BoardInternals(*board).boosterPlacing());
        const auto dialogs = std::count_if(
            board->getChildren().begin(), board->getChildren().end(),
            [](const Node* child) { return dynamic_cast<const LevelBoosterDialog*>(child); });
        EXPECT_EQ(dialogs, 1);
        // Nothing may change for the first 1.2 seconds; by 1.4 seconds all conversions must have
        // happened, and the placing phase ends only within the following second.
        runner.runFor(1.2f);
        EXPECT_EQ(count([](int t) { return t >= 1 && t <= 6; }), ordinary);
        runner.runFor(0.2f);
        // The smaller number wins: min(2, 3) converts both candies in the first case, and min(25,
        // 1) leaves 24 in the second.
        const int converted = std::min<int>(ordinary, static_cast<int>(c.boosters.size()));
        EXPECT_EQ(count([](int t) { return t >= 1 && t <= 6; }), ordinary - converted);
        EXPECT_TRUE(BoardInternals(*board).boosterPlacing());
        runner.runFor(1.f);
        EXPECT_FALSE(BoardInternals(*board).boosterPlacing());
        EXPECT_TRUE(level->selectedBoosters.isEmpty());
        EXPECT_EQ(count(isRow), c.rowStripes);
        EXPECT_EQ(count(isColumn), c.columnStripes);
        EXPECT_EQ(count(isBomb), c.areaBombs);
        for (const auto& [r, col] : ordinaryCells) {
            if (typeAt(r, col) > 6) {
                // A converted candy finishes its spin at a full turn, so it stands upright again.
                EXPECT_FLOAT_EQ(board->candies[r][col]->getRotation(), 360.f);
            }
        }
        ASSERT_TRUE(stepUntilWaiting());
        // Placing the boosters does not use up a turn.
        EXPECT_EQ(board->turnCount, 1);
    }
}

}  // namespace
}  // namespace qz
