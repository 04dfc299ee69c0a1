/*
 * Drives the booster bar of a real game scene by simulated taps and checks what the buttons, the
 * board, the sounds and the purchase dialog do in response. The fixture opens a temporary progress
 * store, loads a one-level catalogue and, through open, sets the stock and runs the scene; tap
 * then presses a button and returns the sounds it caused. Stock lives in GameData, while the armed
 * booster is held both by the nodes' selected flags and by the board's selectedBooster, and the
 * tests check that these agree. Animations are checked by stepping the runner frame by frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardFixture.h"
#include "data/GameData.h"
#include "data/SoundManager.h"
#include "dialog/BoosterBuyDialog.h"
#include "effects/GainLabel.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "level/LevelManager.h"
#include "scene/BoosterNode.h"
#include "scene/GamePlayScene.h"
#include "support/TempStore.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr int kArm = SoundManager::boost_select;
constexpr int kNoStock = SoundManager::boost_unSelect;

// The progress store of a fresh install, for the duration of a test.
class Store : public TempStoreTest {
  public:
    // The base class leaves TestBody pure virtual; this empty body lets a Store be created as a
    // plain member. The fixture already derives from BoardFixture, so it holds the store and calls
    // its protected SetUp and TearDown through open and close.
    void TestBody() override {}
    void open() { SetUp(); }
    void close() { TearDown(); }
};

// A game scene on a small level, with the given booster stock, running headless.
class BoosterNodeTest : public BoardFixture {
  protected:
    void SetUp() override {
        // The store is opened first and closed last, so the board fixture and the level catalogue
        // live entirely inside it.
        store.open();
        BoardFixture::SetUp();
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        TestLevel description;
        description.targets = {{1, 99}};
        LevelManager::getInstance()->loadFromText(levelFile({description.json()}), "test");
        ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(1));
    }
    void TearDown() override {
        BoardFixture::TearDown();
        store.close();
    }

    GamePlayScene* open(const std::vector<int>& stock) {
        for (int n = 0; n < kBoosterKinds; ++n) {
            // The stock is set before the scene is created, so the bar starts out with it and does
            // not show it as a gain. The vector needs one entry per booster kind.
            GameData::getInstance()->boosterCount[n] = stock[n];
        }
        runner.runScene(GamePlayScene::createScene());
        runner.step();
        scene = GamePlayScene::_instance;
        EXPECT_NE(scene, nullptr);
        return scene;
    }

    // Taps the button of a booster as the player would, returning the sounds it played.
    std::vector<int> tap(int n) {
        // The list of played effects keeps growing, so its length before the tap marks where this
        // tap's own sounds begin.
        const size_t before = effectsPlayed().size();
        const Button* button = scene->boosterNodes[n]->button;
        // Aims at the middle of the button: half its content size in its own coordinates,
        // converted to world space.
        runner.tap(button->convertToWorldSpace(
            Vec2(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f)));
        runner.step();
        const std::vector<int> played = effectsPlayed();
        return {played.begin() + static_cast<long>(before), played.end()};
    }

    // The armed booster as the buttons show it, checked against the nodes' own state.
    BoosterType shownArmed() const {
        BoosterType armed = BoosterType::NoBooster;
        for (int n = 0; n < kBoosterKinds; ++n) {
            const BoosterNode* node = scene->boosterNodes[n];
            EXPECT_EQ(node->clickLight->isVisible(), node->selected) << "booster " << n;
            EXPECT_EQ(node->waveEffect->isVisible(), node->selected) << "booster " << n;
            if (node->selected) {
                // At most one booster may be armed, so the result must still be empty when a
                // selected node is met.
                EXPECT_EQ(armed, BoosterType::NoBooster) << "a second armed button " << n;
                armed = static_cast<BoosterType>(n);
            }
        }
        return armed;
    }

    Store store;
    GamePlayScene* scene = nullptr;
};

TEST_F(BoosterNodeTest, TapsArmOneBoosterAtATimeAndTheArmedOneDisarmsSilently) {
    struct Case {
        std::vector<int> taps;
        BoosterType armed;
        std::vector<int> sounds;
    };
    // Arming plays a sound and disarming does not. Tapping 4 three times arms, disarms and arms
    // again, giving two sounds; tapping 0, 4, 0 switches straight from one booster to another,
    // giving three.
    const Case cases[] = {
        {{}, BoosterType::NoBooster, {}},
        {{1, 3}, BoosterType::AreaClear, {kArm, kArm}},
        {{2, 2}, BoosterType::NoBooster, {kArm}},
        {{4, 4, 4}, BoosterType::ColorClear, {kArm, kArm}},
        {{0, 4, 0}, BoosterType::RowClear, {kArm, kArm, kArm}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.taps));
        open({2, 2, 2, 2, 2});
        std::vector<int> sounds;
        for (int n : c.taps) {
            for (int sound : tap(n)) {
                sounds.push_back(sound);
            }
        }
        EXPECT_EQ(shownArmed(), c.armed);
        // The board must hold the same choice as the buttons, since it is the board that applies
        // the booster to a tapped candy.
        EXPECT_EQ(scene->board->selectedBooster, c.armed);
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(BoosterNodeTest, ArmedGlowTurnsOnceInOneAndAHalfSecondsAndThePulseShrinksFromThreeQuarters) {
    open({1, 1, 1, 1, 1});
    tap(2);
    const BoosterNode* node = scene->boosterNodes[2];
    EXPECT_EQ(node->clickLight->getOpacity(), 150);
    EXPECT_EQ(node->waveEffect->getOpacity(), 128);
    EXPECT_EQ(node->countLabel->getLocalZOrder(), 2);
    // The glow is already turning after the tap, so the angle is measured from here and not from
    // zero.
    const float turnStart = node->clickLight->getRotation();
    float smallest = 1.f;
    float largest = 0.f;
    // Half a turn of the glow, and most of a pulse.
    for (int frame = 0; frame < 45; ++frame) {
        runner.step();
        smallest = std::min(smallest, node->waveEffect->getScale());
        largest = std::max(largest, node->waveEffect->getScale());
    }
    // The 45 frames are 0.75 seconds at 60 frames a second, half of the 1.5 second turn, hence 180
    // degrees. fmod removes any full turns.
    EXPECT_NEAR(std::fmod(node->clickLight->getRotation() - turnStart, 360.f), 180.f, 1.f);
    // Sampled once a frame, a pulse of 36 frames comes within one frame's shrink of its ends.
    const float frameShrink = 0.75f / 36.f + 0.001f;
    // The tolerance is 0.75 / 36 + 0.001, about 0.022, so the largest sampled scale may be as low
    // as roughly 0.728 and the smallest as high as 0.022.
    EXPECT_NEAR(largest, 0.75f, frameShrink);
    EXPECT_NEAR(smallest, 0.f, frameShrink);
}

TEST_F(BoosterNodeTest, ArmsWhateverThePlayStateAndThePausedBoardLeavesTheStockAlone) {
    // The intro is still running: the scene is paused and the board cannot use a booster.
    open({1, 1, 1, 1, 1});
    // Confirms the precondition: without it, the tap on the board below could really spend the
    // booster.
    ASSERT_FALSE(scene->board->canUseBooster(BoosterType::RowClear));
    tap(0);
    EXPECT_EQ(shownArmed(), BoosterType::RowClear);
    runner.tap(scene->board->convertToWorldSpace(scene->board->getCellPosition(1, 1)));
    runner.step();
    // The tap on a cell neither spends the booster nor disarms it, so the player's choice survives
    // until the board can use it.
    EXPECT_EQ(GameData::getInstance()->boosterCount[0], 1);
    EXPECT_EQ(scene->board->selectedBooster, BoosterType::RowClear);
}

TEST_F(BoosterNodeTest, CountLabelsShowTheStockWithNegativeStockAsZero) {
    open({3, 0, -1, 12, 1});
    auto labels = [this] {
        std::vector<std::string> shown;
        for (const BoosterNode* node : scene->boosterNodes) {
            shown.push_back(node->countLabel->getString());
        }
        return shown;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"3", "0", "0", "12", "1"}));
    // Writing to GameData does not go through the scene; updateBoosterInfo is the call that brings
    // the labels in line. Booster 3 falls from 12 to -5 and must show 0, not the negative number.
    GameData::getInstance()->boosterCount[2] = 3;
    GameData::getInstance()->boosterCount[3] = -5;
    scene->updateBoosterInfo();
    EXPECT_EQ(labels(), (std::vector<std::string>{"3", "0", "3", "0", "1"}));
}

TEST_F(BoosterNodeTest, AnArmedBoosterBeatsAndSaysWhatToTapUntilDisarmedOrUsed) {
    const char* const tips[kBoosterKinds] = {
        "Tap a candy to clear its row",
        "Tap a candy to clear its column",
        "Tap a candy to clear its row and column",
        "Tap a candy to clear the square around it",
        "Tap a candy to clear its colour",
    };
    // The same checks run for both ways an armed booster ends: a second tap, and the board
    // reporting that it was used.
    for (bool used : {false, true}) {
        open({1, 1, 1, 1, 1});
        const Node* levelLine = Widget::seekByName(scene, "lbl_level");
        ASSERT_TRUE(levelLine->isVisible());
        for (int n = 0; n < kBoosterKinds; ++n) {
            SCOPED_TRACE(testing::Message() << "booster " << n << (used ? ", used" : ""));
            const BoosterNode* node = scene->boosterNodes[n];
            tap(n);
            ASSERT_NE(node->tipLabel, nullptr);
            EXPECT_TRUE(node->tipLabel->isVisible());
            EXPECT_EQ(node->tipLabel->getString(), tips[n]);
            // The tip and the level line take turns: one is hidden while the other is shown.
            EXPECT_FALSE(levelLine->isVisible());
            float largest = 0.f;
            // The beat is judged by its peak over 30 frames, because the scale in a single frame
            // depends on where in the beat it falls.
            for (int frame = 0; frame < 30; ++frame) {
                runner.step();
                largest = std::max(largest, node->button->getScale());
            }
            EXPECT_GT(largest, 1.05f);
            if (used) {
                // Calls the board's notification directly, which gives the effect of a used
                // booster without having to play a move.
                scene->board->boosterDisarmed(static_cast<BoosterType>(n));
            } else {
                tap(n);
            }
            EXPECT_FALSE(node->tipLabel->isVisible());
            EXPECT_TRUE(levelLine->isVisible());
            // Disarming may come at any point of the beat, so the button must be put back to full
            // size and not left at the scale it had reached.
            EXPECT_FLOAT_EQ(node->button->getScale(), 1.f);
        }
    }
}

TEST_F(BoosterNodeTest, AGrownStockShowsWhatWasGainedOverItsCount) {
    open({0, 2, 2, 2, 2});
    auto gainShown = [this](int n) -> std::string {
        // The gain label is looked up by name beside the count label. If there is none, the cast
        // of a null pointer gives null and the result is an empty string.
        const auto* gain = dynamic_cast<const GainLabel*>(
            scene->boosterNodes[n]->countLabel->getParent()->getChildByName(GainLabel::kName));
        return gain != nullptr ? gain->label->getString() : "";
    };
    for (int n = 0; n < kBoosterKinds; ++n) {
        // Opening the scene with stock in hand is not a gain, so no booster may show a label yet.
        EXPECT_EQ(gainShown(n), "") << "booster " << n;
    }
    GameData::getInstance()->boosterCount[0] = 3;
    GameData::getInstance()->boosterCount[1] = 1;
    scene->updateBoosterInfo();
    // Going from 0 to 3 shows the difference, +3. Booster 1 fell from 2 to 1 and booster 2 did not
    // change, so neither shows anything.
    EXPECT_EQ(gainShown(0), "+3");
    EXPECT_EQ(gainShown(1), "");
    EXPECT_EQ(gainShown(2), "");
    // The label takes itself away; two seconds are enough for it to be gone.
    runner.runFor(2.f);
    EXPECT_EQ(gainShown(0), "");
}

TEST_F(BoosterNodeTest, WithoutStockTheButtonOpensThePurchaseDialogWhichCloses) {
    struct Case {
        int booster;
        int stock;
        int price;
        std::string picture;
    };
    // Zero and negative stock are both treated as having none. The picture number is the booster
    // kind plus one, so kind 4 uses picture 5.
    const Case cases[] = {
        {0, 0, 38, "res/ui/Booster/boost_test_1.png"},
        {1, -1, 38, "res/ui/Booster/boost_test_2.png"},
        {2, 0, 49, "res/ui/Booster/boost_test_3.png"},
        {3, 0, 49, "res/ui/Booster/boost_test_4.png"},
        {4, -3, 98, "res/ui/Booster/boost_test_5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booster);
        std::vector<int> stock(kBoosterKinds, 1);
        stock[c.booster] = c.stock;
        // With 57 coins the player can afford the prices 38 and 49 but not 98; the dialog has to
        // open in either case.
        GameData::getInstance()->gold = 57;
        open(stock);
        // The tap plays the no-stock sound and nothing else, and the checks that follow make sure
        // neither the buttons nor the board became armed.
        EXPECT_EQ(tap(c.booster), std::vector<int>{kNoStock});
        EXPECT_EQ(shownArmed(), BoosterType::NoBooster);
        EXPECT_EQ(scene->board->selectedBooster, BoosterType::NoBooster);

        BoosterBuyDialog* dialog = BoosterBuyDialog::_instance;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), scene);
        EXPECT_EQ(dialog->getLocalZOrder(), 4);
        EXPECT_TRUE(dialog->maskLayer->isVisible());
        EXPECT_EQ(dialog->boosterType, c.booster);
        EXPECT_EQ(dialog->price, c.price);
        EXPECT_EQ(dialog->feeLabel->getString(), std::to_string(c.price));
        EXPECT_EQ(dialog->boosterPicture->getImageName(), c.picture);
        EXPECT_EQ(dialog->coinLabel->getString(), "57");

        // Frames are run before the close tap and again after it, since opening and closing need
        // not finish in the frame of the tap.
        runner.step(30);
        auto* close = Widget::seekByName<Button>(dialog, "btn_close");
        ASSERT_NE(close, nullptr);
        runner.tap(close->convertToWorldSpace(
            Vec2(close->getContentSize().width / 2.f, close->getContentSize().height / 2.f)));
        runner.step(30);
        EXPECT_EQ(BoosterBuyDialog::_instance, nullptr);
        // With the dialog gone the bar takes taps again.
        int other = (c.booster + 1) % kBoosterKinds;
        // The neighbouring kind, with 4 wrapping round to 0, has a stock of 1. Its tap must arm
        // it, which shows that the closed dialog no longer holds back touches.
        EXPECT_EQ(tap(other), std::vector<int>{kArm});
        EXPECT_EQ(shownArmed(), static_cast<BoosterType>(other));
    }
}

TEST_F(BoosterNodeTest, AnUnknownBoosterKindKeepsPriceZeroAndTheLayoutPicture) {
    BoosterBuyDialog* dialog = BoosterBuyDialog::create();
    ASSERT_NE(dialog, nullptr);
    // Valid kinds run from 0 to 4, so 7 matches no price and no picture: the fee stays 0 and the
    // picture remains the one set in the layout, which is the same as for kind 0.
    dialog->initWithBoosterNumber(7);
    EXPECT_EQ(dialog->price, 0);
    EXPECT_EQ(dialog->feeLabel->getString(), "0");
    EXPECT_EQ(dialog->boosterPicture->getImageName(), "res/ui/Booster/boost_test_1.png");
}

}  // namespace
}  // namespace qz
