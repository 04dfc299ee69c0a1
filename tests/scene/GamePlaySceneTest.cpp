/*
 * Plays whole levels of the game scene without a display and checks what the board, the dialogs,
 * the stored progress, the host and the sound recorder show for it. A test describes a level,
 * opens it through the fixture, drags one known swap and steps frames until the board, a dialog or
 * a flag reaches the state it needs. The running scene is found through GamePlayScene::_instance,
 * progress through GameData and the pause and end flags through GameState. Stored progress
 * outlives a runner, so tests that loop over cases drop the runner, call restart() and put back
 * values that would colour the next case.
 */
#include "scene/GamePlayScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "backend/headless/HeadlessRunner.h"
#include "board/Board.h"
#include "board/CandySprite.h"
#include "core/Math.h"
#include "data/GameData.h"
#include "dialog/BoosterBuyDialog.h"
#include "dialog/GameLoseDialog.h"
#include "dialog/GameWinDialog.h"
#include "dialog/SettingDialog.h"
#include "dialog/ShopDialog.h"
#include "effects/MyCCBIHelper.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "scene/BoosterNode.h"
#include "scene/GameState.h"
#include "scene/TargetBar.h"
#include "scene/TargetNode.h"
#include "support/GameWorldTest.h"
#include "support/TestLevel.h"

namespace {

// No line and several moves; (0, 1) with its right neighbour makes a column of three 2s.
const std::vector<std::vector<int>> kColours = {
    {4, 1, 2, 3, 4}, {4, 2, 1, 3, 1}, {3, 2, 4, 1, 1}, {3, 3, 1, 2, 3}, {2, 4, 3, 3, 2}};
// The tests look on both sides of this length: at 1 s play must still be held, and at 1.85 s, a
// tenth past it, play must be released.
constexpr float kIntroSeconds = 1.75f;
constexpr int kCollect = 55;
constexpr int kCollectDone = 56;

// Asks for ten candies of colour 2. The one swap the tests make clears three of them, so this goal
// stays open at 7; tests that want a win from that swap lower the goal to 3.
TestLevel swapLevel() {
    TestLevel description;
    description.height = 5;
    description.width = 5;
    description.candies = kColours;
    description.moves = 10;
    description.targets = {{2, 10}};
    return description;
}

// Helpers such as waitForPlayer and cellPoint read GamePlayScene::_instance afresh on each call,
// so they also work after a retry has put a new scene in its place. They use the pointer directly,
// so a scene has to be open when they are called.
class GamePlaySceneTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MyCCBIHelper::loadPlistFiles();
    }

    // The level file holds `count` copies of the level; the game scene plays `number` of them.
    GamePlayScene* open(const TestLevel& description, int number = 1, int count = 1) {
        writeLevelFile(levelFile(std::vector<std::string>(count, description.json())));
        // The level played is also the highest one reached, so winning it moves the player on:
        // after a win of level 1 the tests expect topLevel 2.
        GameData::getInstance()->topLevel = number;
        EXPECT_TRUE(LevelManager::getInstance()->setCurrentLevel(number));
        runner = std::make_unique<qz::HeadlessRunner>();
        // createScene() takes no argument, so the level to play has to be the manager's current
        // one by this point.
        runner->runScene(GamePlayScene::createScene());
        return GamePlayScene::_instance;
    }

    GamePlayScene* openAndPlay(const TestLevel& description, int number = 1, int count = 1) {
        GamePlayScene* scene = open(description, number, count);
        // Goes past the intro first and only then waits for the board. The first settling is over
        // on return and has taken a move, so a level of 10 moves is handed over at 9.
        runner->runFor(kIntroSeconds + 0.1f);
        waitForPlayer();
        return scene;
    }

    // Until the board waits for a swap, or gives up after 20 s.
    void waitForPlayer() {
        // The limit of 1200 steps is the 20 s at 60 steps a second. Running out is not reported
        // here; the loop just ends and the caller's own checks have to notice.
        for (int i = 0;
             i < 1200 && !(GamePlayScene::_instance->board->state == Board::State::Waiting &&
                           GamePlayScene::_instance->board->acceptingInput);
             ++i) {
            runner->step();
        }
    }

    // The board's own coordinates are turned into world ones, because the runner's drags are given
    // in world space.
    qz::Vec2 cellPoint(int row, int col) const {
        const Board* board = GamePlayScene::_instance->board;
        return board->convertToWorldSpace(board->getCellPosition(row, col));
    }

    // Trades the 1 at (0, 1) for the 2 at (0, 2). Column 1 then reads 2, 2, 2 from row 0 down,
    // while the 1 that moved to column 2 has just one more 1 beneath it and makes no line.
    void swapTheTwos() { runner->drag(cellPoint(0, 1), cellPoint(0, 2), 6); }

    // Looks at direct children only and returns the first that is a T or derives from it. Tests
    // also rely on the null result, to show that a dialog has closed.
    template <class T>
    static T* dialogOf(const GamePlayScene* scene) {
        for (qz::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<T*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Steps until the scene shows a T, for at most `seconds`.
    template <class T>
    T* waitForDialog(float seconds = 30.f) {
        // The look comes before the step, so a dialog that is already up costs no frame. The
        // default of 30 s allows 1800 looks.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (T* dialog = dialogOf<T>(GamePlayScene::_instance)) {
                return dialog;
            }
            runner->step();
        }
        return nullptr;
    }

    // Steps until the board has found every goal met, for at most 20 s.
    void waitForGoalsMet() {
        for (int i = 0; i < 1200 && !GameState::_isEnded; ++i) {
            runner->step();
        }
        // The ASSERT macros need a function that returns void, and a failure leaves this helper
        // only: the calling test goes on with its next line.
        ASSERT_TRUE(GameState::_isEnded);
        ASSERT_TRUE(GamePlayScene::_instance->level->isSuccess());
    }

    // Reads the label the player sees, which can then be compared with level->movesLeft to catch a
    // bar that was not refreshed.
    std::string stepText() const {
        return GamePlayScene::_instance->targetBar->stepLabel->getString();
    }

    // The call is matched together with its arguments as one string. One call or twenty give the
    // same answer, so a loop has to clear the host's record between cases. In these tests the last
    // number of sendLevelLog is 0 on opening, 1 on a win and 2 on a loss.
    bool hostWasAsked(const std::string& call) const { return host->timesCalled(call) > 0; }
};

TEST_F(GamePlaySceneTest, TheIntroHoldsPlayThenTheBoardTakesASwap) {
    GamePlayScene* scene = open(swapLevel());
    EXPECT_TRUE(hostWasAsked("sendLevelLog 1 0"));
    runner->runFor(1.f);
    EXPECT_TRUE(GameState::_isPaused);
    runner->runFor(kIntroSeconds - 1.f + 0.1f);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_TRUE(hostWasAsked("showBanner"));
    waitForPlayer();
    // The first settling already took a move.
    EXPECT_EQ(stepText(), "9");
    swapTheTwos();
    waitForPlayer();
    EXPECT_EQ(scene->level->movesLeft, 8);
    EXPECT_EQ(stepText(), "8");
}

// The swap lands three 2s on the bar in both cases. A goal of 10 drops to 7 and stays open; a goal
// of 3 drops to 0, is marked done and adds the one extra sound.
TEST_F(GamePlaySceneTest, ATargetFallsWhenItsCandiesLand) {
    struct Case {
        int goal;
        int remaining;
        int collectDone;
    };
    for (const Case c : {Case{10, 7, 0}, Case{3, 0, 1}}) {
        SCOPED_TRACE(c.goal);
        TestLevel description = swapLevel();
        description.targets = {{2, c.goal}};
        GamePlayScene* scene = openAndPlay(description);
        swapTheTwos();
        runner->runFor(2.f);
        const TargetNode* node = scene->targetBar->targetNodes[0];
        EXPECT_EQ(node->remaining, c.remaining);
        EXPECT_EQ(node->done, c.remaining == 0);
        EXPECT_EQ(timesPlayed(kCollect), 3);
        EXPECT_EQ(timesPlayed(kCollectDone), c.collectDone);
        runner.reset();
        restart();
        // The sound counts are exact, so the second case has to begin with an empty record or it
        // would find six collect sounds instead of three.
        audio->clearCalls();
    }
}

TEST_F(GamePlaySceneTest, BackKeyPausesBoardAndClockUntilTheDialogCloses) {
    TestLevel description = swapLevel();
    description.timeLimited = true;
    description.moves = 60;
    GamePlayScene* scene = openAndPlay(description);
    // In a time-limited level movesLeft holds the seconds left, so the 60 given as moves is a
    // minute on the clock. It is read here because some of it may have gone while the board
    // settled.
    const int secondsLeft = scene->level->movesLeft;
    runner->pressBack();
    EXPECT_TRUE(GameState::_isPaused);
    ASSERT_NE(dialogOf<SettingDialog>(scene), nullptr);
    // A swap on the dimmed board does nothing and the clock stands.
    const CandySprite* left = scene->board->candies[0][1];
    swapTheTwos();
    runner->runFor(3.f);
    EXPECT_EQ(scene->level->movesLeft, secondsLeft);
    // Comparing the sprite's address shows that the very same candy is still in the cell, which a
    // comparison of colours could not.
    EXPECT_EQ(scene->board->candies[0][1], left);
    // The dialog takes the back key, closes, and play goes on.
    runner->pressBack();
    runner->runFor(0.5f);
    EXPECT_EQ(dialogOf<SettingDialog>(scene), nullptr);
    EXPECT_FALSE(GameState::_isPaused);
    runner->runFor(2.1f);
    // At least two whole seconds must have gone in the 2.1 s after the dialog closed. The bound is
    // one-sided because the closing time may cost a tick as well.
    EXPECT_LE(scene->level->movesLeft, secondsLeft - 2);
}

// Gold is paid only for stars beyond the stored ones. From none to three pays 6, from one to three
// pays 5, none to one pays 1, and a repeat at three pays nothing. The huge thresholds keep a star
// out of reach of any score this level gives.
TEST_F(GamePlaySceneTest, AWinRecordsStarsBestScoreAndTheGoldOfTheTable) {
    struct Case {
        int thresholds[3];
        int storedStars;
        int stars;
        int gold;
    };
    const Case cases[] = {
        {{10, 20, 30}, 0, 3, 6},
        {{10, 20, 30}, 1, 3, 5},
        {{10, 20, 30}, 3, 3, 0},
        {{10, 5000000, 6000000}, 0, 1, 1},
        {{5000000, 6000000, 7000000}, 0, 0, 0},
        // Stars a store should never hold are read as the nearest count.
        {{10, 20, 30}, 99, 3, 0},
        {{10, 20, 30}, std::numeric_limits<int>::max(), 3, 0},
        {{10, 20, 30}, -7, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedStars) + " stars stored, " +
                     std::to_string(c.thresholds[0]) + " for one");
        TestLevel description = swapLevel();
        description.targets = {{2, 3}};
        std::copy(c.thresholds, c.thresholds + 3, description.scores);
        // The raw key is written so that counts outside 0 to 3 get into the store. They must
        // behave as the clamped count: 99 pays like 3, and -7 pays like 0.
        GameData::getInstance()->userDefault->setIntegerForKey("star1", c.storedStars);
        // Gold adds up from case to case, since it is never put back, so only the difference to
        // this value is checked.
        const int goldBefore = GameData::getInstance()->gold;
        GamePlayScene* scene = openAndPlay(description);
        swapTheTwos();
        ASSERT_NE(waitForDialog<GameWinDialog>(), nullptr);
        GameData* store = GameData::getInstance();
        // Copied now because the scene goes away with the runner, and the score is needed once
        // more after the restart.
        const int score = scene->level->score;
        EXPECT_EQ(scene->level->getStar(), c.stars);
        EXPECT_EQ(store->getLevelStar(1), std::max(c.stars, std::clamp(c.storedStars, 0, 3)));
        EXPECT_EQ(store->getLevelMaxScore(1), score);
        EXPECT_EQ(store->gold, goldBefore + c.gold);
        EXPECT_EQ(store->topLevel, 2);
        EXPECT_TRUE(hostWasAsked("sendLevelLog 1 1"));
        EXPECT_TRUE(hostWasAsked("delayShowInterstitial 0.0 0"));
        runner.reset();
        restart();
        // Read again after the restart, which shows that the win reached the store and was not
        // just held in memory.
        EXPECT_EQ(GameData::getInstance()->gold, goldBefore + c.gold);
        EXPECT_EQ(GameData::getInstance()->getLevelMaxScore(1), score);
        // Without this the best score of this case would still stand in the next one. The stars
        // need no such reset, as each case writes its own.
        GameData::getInstance()->setLevelMaxScore(1, 0);
        host->clear();
    }
}

// Two moves run out quickly: the first settling takes one and the swap the other, and 99 candies
// of colour 1 cannot be collected by then. The level file needs 21 copies for level 21 to exist.
TEST_F(GamePlaySceneTest, TheLoseDialogsRetryPlaysTheLevelAgain) {
    TestLevel description = swapLevel();
    description.moves = 2;
    description.targets = {{1, 99}};
    GamePlayScene* scene = openAndPlay(description, 21, 21);
    swapTheTwos();
    GameLoseDialog* dialog = waitForDialog<GameLoseDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(hostWasAsked("sendLevelLog 21 2"));
    EXPECT_TRUE(hostWasAsked("delayShowInterstitial 0.8 0"));
    EXPECT_EQ(dialog->levelLabel->getString(), "Level 21");
    tap(dialog->playButton);
    runner->runFor(2.5f);
    ASSERT_NE(GamePlayScene::_instance, nullptr);
    // The old pointer serves as an address to compare with and must not be followed any more,
    // since the retry has replaced that scene.
    EXPECT_NE(GamePlayScene::_instance, scene);
    EXPECT_EQ(GamePlayScene::_instance->level->number, 21);
    EXPECT_EQ(GamePlayScene::_instance->level->score, 0);
    waitForPlayer();
    // The fresh level starts at 2 moves again and its own first settling takes one.
    EXPECT_EQ(stepText(), "1");
}

TEST_F(GamePlaySceneTest, NextLevelPlaysTheFollowingLevelOrLeavesAfterTheLast) {
    // With two levels in the file the win leads on to level 2. With one there is nothing to
    // follow, so the game scene has to close and clear its instance pointer.
    for (const int count : {2, 1}) {
        SCOPED_TRACE(count);
        TestLevel description = swapLevel();
        description.targets = {{2, 3}};
        openAndPlay(description, 1, count);
        swapTheTwos();
        GameWinDialog* dialog = waitForDialog<GameWinDialog>();
        ASSERT_NE(dialog, nullptr);
        // The play button grows in after the stars.
        runner->runFor(3.f);
        tap(dialog->playButton);
        runner->runFor(2.5f);
        if (count == 2) {
            ASSERT_NE(GamePlayScene::_instance, nullptr);
            EXPECT_EQ(GamePlayScene::_instance->level->number, 2);
        } else {
            EXPECT_EQ(GamePlayScene::_instance, nullptr);
        }
        runner.reset();
        restart();
    }
}

TEST_F(GamePlaySceneTest, HomeGoesBackToTheSceneBeneath) {
    writeLevelFile(levelFile({swapLevel().json()}));
    ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(1));
    runner = std::make_unique<qz::HeadlessRunner>();
    qz::Scene* map = qz::Scene::create();
    runner->runScene(map);
    // open() would make the game the bottom scene. Here it is pushed over another one, so that
    // leaving it has a scene to come back to.
    qz::Director::getInstance()->pushScene(GamePlayScene::createScene());
    runner->runFor(kIntroSeconds + 0.1f);
    runner->pressBack();
    SettingDialog* dialog = dialogOf<SettingDialog>(GamePlayScene::_instance);
    ASSERT_NE(dialog, nullptr);
    runner->runFor(0.3f);
    tap(dialog->btnHome);
    runner->step();
    EXPECT_EQ(qz::Director::getInstance()->getRunningScene(), map);
}

// Nine rows leave the level label in view and ten hide it, though its text is set in both cases. A
// stock of -1 has to read "0".
TEST_F(GamePlaySceneTest, TheBottomBarShowsStockLevelAndArmedBoosters) {
    struct Case {
        int rows;
        int stock;
        const char* shown;
        bool levelLabelShown;
    };
    for (const Case c : {Case{9, 4, "4", true}, Case{10, -1, "0", false}}) {
        SCOPED_TRACE(c.rows);
        TestLevel description = swapLevel();
        description.height = c.rows;
        GameData::getInstance()->boosterCount[2] = c.stock;
        GamePlayScene* scene = open(description, 1, 1);
        ASSERT_NE(scene->boosterNodes[2], nullptr);
        EXPECT_EQ(scene->boosterNodes[2]->countLabel->getString(), c.shown);
        const auto* label = qz::Widget::seekByName<qz::Text>(scene, "lbl_level");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Level 1");
        EXPECT_EQ(label->isVisible(), c.levelLabelShown);
        // The board reports a used booster through the scene's callbacks.
        scene->boosterNodes[2]->setSelected(true);
        // The count alone does not touch the label; the two callbacks below do the work, one
        // dropping the selection and the other rereading the stock.
        GameData::getInstance()->boosterCount[2] = 7;
        scene->board->boosterDisarmed(BoosterType::CrossClear);
        scene->board->boosterStockChanged();
        EXPECT_FALSE(scene->boosterNodes[2]->selected);
        EXPECT_EQ(scene->boosterNodes[2]->countLabel->getString(), "7");
        runner.reset();
        restart();
    }
}

// The win must be on record once the goals are met, whichever way the player goes from the pause
// dialog. BackKey leaves that dialog open and does nothing more, while PlayOn closes it and waits
// for the real result.
TEST_F(GamePlaySceneTest, AMetGoalIsKeptWhateverThePlayerDoesBeforeTheResult) {
    enum class Leave { Home, Restart, BackKey, PlayOn };
    for (const Leave leave : {Leave::Home, Leave::Restart, Leave::BackKey, Leave::PlayOn}) {
        SCOPED_TRACE(static_cast<int>(leave));
        TestLevel description = swapLevel();
        description.targets = {{2, 3}};
        description.scores[0] = 10;
        description.scores[1] = 20;
        description.scores[2] = 30;
        GamePlayScene* scene = openAndPlay(description);
        // Taken before the swap, because the gold is paid while the level is still ending.
        const int goldBefore = GameData::getInstance()->gold;
        swapTheTwos();
        waitForGoalsMet();
        // Before the win animation is over, let alone the bonus time.
        ASSERT_TRUE(GameState::_isEndedAnimation);
        runner->pressBack();
        const int score = scene->level->score;
        SettingDialog* pause = dialogOf<SettingDialog>(scene);
        ASSERT_NE(pause, nullptr);
        runner->runFor(0.3f);
        if (leave == Leave::Home) {
            tap(pause->btnHome);
        } else if (leave == Leave::Restart) {
            tap(pause->btnRestart);
        } else if (leave == Leave::PlayOn) {
            runner->pressBack();
        }
        runner->runFor(1.5f);
        GameData* store = GameData::getInstance();
        if (leave == Leave::PlayOn) {
            GameWinDialog* dialog = waitForDialog<GameWinDialog>();
            ASSERT_NE(dialog, nullptr);
            // Read as the first win it is, and paid once.
            EXPECT_FALSE(dialog->bestTitle->isVisible());
            EXPECT_EQ(dialog->coinLabel->getString(), "+6");
            // Playing on lets the score grow, so the best score has to follow the final one. The
            // other ways out keep the score copied at the pause.
            EXPECT_EQ(store->getLevelMaxScore(1), scene->level->score);
        } else {
            EXPECT_EQ(store->getLevelMaxScore(1), score);
        }
        EXPECT_EQ(store->getLevelStar(1), 3);
        EXPECT_EQ(store->topLevel, 2);
        EXPECT_EQ(store->gold, goldBefore + 6);
        runner.reset();
        restart();
        EXPECT_EQ(GameData::getInstance()->topLevel, 2);
        EXPECT_EQ(GameData::getInstance()->gold, goldBefore + 6);
        // Puts level 1 back to unplayed for the next pass, which otherwise would count as a repeat
        // and pay no gold.
        GameData::getInstance()->setLevelMaxScore(1, 0);
        GameData::getInstance()->setLevelStar(1, 0);
        GameData::getInstance()->topLevel = 1;
    }
}

TEST_F(GamePlaySceneTest, AMetGoalIsStoredInTheFrameItIsMetBeforeTheBoardSettles) {
    TestLevel description = swapLevel();
    description.targets = {{2, 3}};
    description.scores[0] = 10;
    GamePlayScene* scene = openAndPlay(description);
    swapTheTwos();
    // Steps one frame at a time and stops in the first frame that meets the goal. Waiting for
    // GameState::_isEnded, as waitForGoalsMet does, would be too late for this check.
    for (int i = 0; i < 1200 && !scene->level->isSuccess(); ++i) {
        runner->step();
    }
    ASSERT_TRUE(scene->level->isSuccess());
    // The program may be ended now, before the board has found the end of the level.
    ASSERT_FALSE(GameState::_isEnded);
    runner.reset();
    restart();
    EXPECT_EQ(GameData::getInstance()->topLevel, 2);
    EXPECT_GE(GameData::getInstance()->getLevelStar(1), 1);
    GameData::getInstance()->setLevelMaxScore(1, 0);
    GameData::getInstance()->setLevelStar(1, 0);
    GameData::getInstance()->topLevel = 1;
}

TEST_F(GamePlaySceneTest, TheClockStandsUnderThePurchaseDialogAndTheShopUntilTheLastCloses) {
    TestLevel description = swapLevel();
    description.timeLimited = true;
    description.moves = 60;
    // No stock makes the tap open the purchase dialog instead of arming the booster, and no gold
    // makes the purchase lead to the shop.
    GameData::getInstance()->boosterCount[0] = 0;
    GameData::getInstance()->gold = 0;
    GamePlayScene* scene = openAndPlay(description);
    const int secondsLeft = scene->level->movesLeft;
    tap(scene->boosterNodes[0]->button);
    BoosterBuyDialog* purchase = dialogOf<BoosterBuyDialog>(scene);
    ASSERT_NE(purchase, nullptr);
    runner->runFor(3.f);
    EXPECT_EQ(scene->level->movesLeft, secondsLeft);
    // Without the gold the purchase opens the shop over it.
    purchase->onClickBuy();
    runner->runFor(0.5f);
    ASSERT_NE(ShopDialog::_instance, nullptr);
    runner->pressBack();
    runner->runFor(2.f);
    EXPECT_EQ(ShopDialog::_instance, nullptr);
    EXPECT_EQ(scene->level->movesLeft, secondsLeft);
    // Closing the upper dialog must not release the pause while the purchase dialog beneath it is
    // still open.
    EXPECT_TRUE(GameState::_isPaused);
    runner->pressBack();
    runner->runFor(0.5f);
    EXPECT_EQ(dialogOf<BoosterBuyDialog>(scene), nullptr);
    EXPECT_FALSE(GameState::_isPaused);
    runner->runFor(2.1f);
    EXPECT_LE(scene->level->movesLeft, secondsLeft - 2);
}

// Plays the same level twice, once left alone and once with a tap after the goals are met, and
// compares the two endings. The tap may change how many frames pass but not the board, the score,
// the stars or the random numbers used.
TEST_F(GamePlaySceneTest, ATapHurriesTheLevelsEndToTheSameOutcomeInFewerFrames) {
    struct Outcome {
        std::vector<int> board;
        int score = 0;
        int stars = 0;
        int nextRandom = 0;
        int frames = 0;
    };
    Outcome outcomes[2];
    for (const bool hurry : {false, true}) {
        SCOPED_TRACE(hurry);
        TestLevel description = swapLevel();
        description.targets = {{2, 3}};
        // Both passes start from the same seed, so any difference in their outcome comes from the
        // tap.
        Math::seed(7);
        GamePlayScene* scene = openAndPlay(description);
        swapTheTwos();
        waitForGoalsMet();
        if (hurry) {
            runner->tap(qz::Vec2(360.f, 600.f));
        } else {
            runner->step(2);
        }
        Outcome& outcome = outcomes[hurry ? 1 : 0];
        for (; outcome.frames < 3600 && dialogOf<GameWinDialog>(scene) == nullptr;
             ++outcome.frames) {
            runner->step();
        }
        ASSERT_NE(dialogOf<GameWinDialog>(scene), nullptr);
        for (int row = 0; row < scene->board->rows; ++row) {
            for (int col = 0; col < scene->board->cols; ++col) {
                const CandySprite* candy = scene->board->candies[row][col];
                // An empty cell is kept as -1, so the two flattened boards also differ when a gap
                // lies elsewhere.
                outcome.board.push_back(candy != nullptr ? candy->type : -1);
            }
        }
        outcome.score = scene->level->score;
        outcome.stars = scene->level->getStar();
        // Draws the number that comes next. It agrees between the passes when both have drawn
        // equally often, which shows that hurrying skipped no random step.
        outcome.nextRandom = Math::random(1000000);
        // The dialog comes at the usual pace.
        EXPECT_EQ(qz::Director::getInstance()->getStepsPerFrame(), 1);
        runner.reset();
        restart();
    }
    EXPECT_EQ(outcomes[1].board, outcomes[0].board);
    EXPECT_EQ(outcomes[1].score, outcomes[0].score);
    EXPECT_EQ(outcomes[1].stars, outcomes[0].stars);
    EXPECT_EQ(outcomes[1].nextRandom, outcomes[0].nextRandom);
    // Hurrying has to save more than half: against 600 frames at the usual pace, 299 would pass
    // and 300 would not.
    EXPECT_LT(outcomes[1].frames * 2, outcomes[0].frames);
}

}  // namespace
