/*
 * Checks the dialog that the map opens before a level is played: its stars, goals, limit and tip,
 * the gift that grants boosters, and the start of the game. SetUp() writes a catalogue of three
 * equal levels and runs a layer that stands for the map. open() makes a level current, empties its
 * boosters, shows the dialog and forgets the sounds so far, so later counts start at zero. The
 * dialog works on the LevelManager's own level, which is why granted boosters can be read from
 * there.
 */
#include "dialog/OpenLevelDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "backend/headless/HeadlessRunner.h"
#include "core/Math.h"
#include "data/GameData.h"
#include "effects/GainLabel.h"
#include "effects/MyCCBIHelper.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "scene/GamePlayScene.h"
#include "scene/TargetNode.h"
#include "support/GameWorldTest.h"
#include "support/TestLevel.h"

namespace {

constexpr int kButtonClick = 58;
constexpr int kOpenGift = 59;
constexpr float kSlide = 0.2f;

class OpenLevelDialogTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MyCCBIHelper::loadPlistFiles();
        TestLevel level;
        level.height = 5;
        level.width = 5;
        level.targets = {{1, 20}};  // the catalogue refuses a level without a goal
        writeLevelFile(levelFile(std::vector<std::string>(3, level.json())));
        // All three levels count as reached, so the tests may open any of them.
        GameData::getInstance()->topLevel = 3;
        map = runLayer();
    }

    // As the map opens it for a tap on the level: made current, boosters emptied, shown at 2.
    OpenLevelDialog* open(int number) {
        EXPECT_TRUE(LevelManager::getInstance()->setCurrentLevel(number));
        Level* level = LevelManager::getInstance()->currentLevel;
        // The level object outlives a dialog, so boosters granted earlier would otherwise still be
        // selected.
        level->selectedBoosters.clear();
        OpenLevelDialog* dialog = OpenLevelDialog::createWithLevel(level);
        dialog->show(map, 2);
        runner->runFor(kSlide);
        audio->clearCalls();
        return dialog;
    }

    // The copy of the gift button that the player sees.
    static qz::Button* giftCopy(OpenLevelDialog* dialog) {
        for (qz::Node* child : dialog->rootNode->getChildren()) {
            auto* button = dynamic_cast<qz::Button*>(child);
            if (button != nullptr && button != dialog->giftButton &&
                button->getName() == "btn_gift") {
                return button;
            }
        }
        return nullptr;
    }

    // Searches depth first and returns the first particle system below the node; the node itself
    // is not considered.
    static const qz::Node* giftStars(const qz::Node* node) {
        for (const qz::Node* child : node->getChildren()) {
            if (dynamic_cast<const qz::ParticleSystemQuad*>(child) != nullptr) {
                return child;
            }
            if (const qz::Node* found = giftStars(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // A node is drawn only if its ancestors are visible too, so its own flag is not enough. Null
    // counts as in sight, so the caller checks for it first.
    static bool inSight(const qz::Node* node) {
        for (; node != nullptr; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }

    qz::Layer* map = nullptr;
};

TEST_F(OpenLevelDialogTest, ShowsTheLevelAndTheStarsEarnedOnIt) {
    struct Case {
        int stars;
        std::vector<bool> shown;
    };
    const Case cases[] = {{0, {false, false, false}}, {2, {true, true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // The stars are stored before the dialog is created for the same level. With 2 stars,
        // star1 and star2 are visible and star3 is hidden.
        GameData::getInstance()->setLevelStar(2, c.stars);
        OpenLevelDialog* dialog = open(2);
        EXPECT_EQ(qz::Widget::seekByName<qz::Text>(dialog, "lbl_level")->getString(), "Level 2");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(qz::Widget::seekByName(dialog, "star" + std::to_string(i + 1))->isVisible(),
                      c.shown[i])
                << "star" << i + 1;
        }
        dialog->close();
        runner->runFor(kSlide);
    }
}

TEST_F(OpenLevelDialogTest, ShowsTheGoalsTheLimitAndWhatTheLevelBringsThatIsNew) {
    TestLevel first;
    first.height = 5;
    first.width = 5;
    first.moves = 13;
    first.targets = {{1, 20}, {82, 3}};
    // Copies the board size, then replaces the goals, the candies and the kind of limit. The level
    // is used twice below, so the third one brings nothing that the second did not.
    TestLevel iced = first;
    iced.targets = {{2, 15}};
    iced.candies = {{}, {}, {101, 102}};
    iced.timeLimited = true;
    // With timeLimited set the same field counts seconds: 90 is shown as 1:30, where the first
    // level's 13 is shown as moves.
    iced.moves = 90;
    // Replaces the catalogue from SetUp() for the rest of this test.
    LevelManager::getInstance()->loadFromText(levelFile({first.json(), iced.json(), iced.json()}),
                                              "test");
    struct Case {
        int level;
        std::vector<std::string> goals;
        std::string limit;
        std::string tip;
    };
    const Case cases[] = {
        {1, {"20", "3"}, "Moves: 13", "Match candies to collect them"},
        // Ice and the clock are both new; the board's feature comes first.
        {2, {"15"}, "Time: 1:30", "Match on the ice to clear it"},
        {3, {"15"}, "Time: 1:30", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        OpenLevelDialog* dialog = open(c.level);
        std::vector<std::string> goals;
        for (qz::Node* child : dialog->rootNode->getChildByName("nd_goals")->getChildren()) {
            const auto* goal = dynamic_cast<TargetNode*>(child);
            // Whatever hangs under nd_goals has to be a goal, so a stray child stops the test
            // instead of being skipped.
            ASSERT_NE(goal, nullptr);
            EXPECT_TRUE(goal->targetIcon->isVisible());
            goals.push_back(goal->totalLabel->getString());
        }
        EXPECT_EQ(goals, c.goals);
        EXPECT_EQ(qz::Widget::seekByName<qz::Text>(dialog, "lbl_limit")->getString(), c.limit);
        const auto* tip = qz::Widget::seekByName<qz::Text>(dialog, "lbl_tip");
        // A hidden tip is read as an empty string, so text left in an invisible label does not
        // count as shown.
        EXPECT_EQ(tip->isVisible() ? tip->getString() : "", c.tip);
        dialog->close();
        runner->runFor(kSlide);
    }
}

TEST_F(OpenLevelDialogTest, ClosingWithoutTheGiftGrantsNoBoosters) {
    OpenLevelDialog* dialog = open(1);
    // Closing removes the dialog from the map, and its parent is read after that.
    dialog->retain();
    tap(qz::Widget::seekByName(dialog, "btn_close"));
    runner->runFor(kSlide);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
    EXPECT_EQ(LevelManager::getInstance()->currentLevel->selectedBoosters.count, 0);
    EXPECT_EQ(timesPlayed(kButtonClick), 1);
}

TEST_F(OpenLevelDialogTest, TheGiftGrantsBoostersShownSideBySideAndOpensOnce) {
    // A seed whose first draw grants two boosters.
    std::unique_ptr<Level> level(LevelManager::getInstance()->getLevel(0));
    // Tries seeds from 1 upwards on a level of its own until a draw gives two boosters. The seed
    // found is set again just before the tap, so the dialog's draw repeats the same result.
    unsigned seed = 1;
    for (; seed < 100; ++seed) {
        Math::seed(seed);
        level->selectBoosters(2);
        if (level->selectedBoosters.count == 2) {
            break;
        }
    }
    OpenLevelDialog* dialog = open(1);
    qz::Button* gift = giftCopy(dialog);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->isVisible());
    EXPECT_FALSE(dialog->giftButton->isVisible());
    EXPECT_FALSE(dialog->giftPanel->isVisible());
    // Seeded after the dialog is open, so that random numbers used while opening cannot shift the
    // draw.
    Math::seed(seed);
    tap(gift);
    const List<int>& boosters = dialog->level->selectedBoosters;
    ASSERT_EQ(boosters.count, 2);
    const qz::Size panel = dialog->giftPanel->getContentSize();
    // Guards the indexing below: there must be one picture for each granted booster.
    ASSERT_EQ(dialog->giftPanel->getChildrenCount(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(boosters[i], 0);
        EXPECT_LE(boosters[i], 2);
        const qz::Node* picture = dialog->giftPanel->getChildren()[static_cast<size_t>(i)];
        // The pictures are 160 apart around the panel's middle: i = 0 gives 80 to the left, i = 1
        // gives 80 to the right.
        EXPECT_FLOAT_EQ(picture->getPositionX(), panel.width / 2.f - 80.f + 160.f * i);
        EXPECT_FLOAT_EQ(picture->getPositionY(), panel.height / 2.f);
        EXPECT_FLOAT_EQ(picture->getScale(), 1.3f);
        // Each picture says what it brings.
        const auto* gain =
            dynamic_cast<const GainLabel*>(picture->getChildByName(GainLabel::kName));
        ASSERT_NE(gain, nullptr);
        EXPECT_EQ(gain->label->getString(), "+1");
    }
    EXPECT_TRUE(dialog->giftPanel->isVisible());
    EXPECT_FALSE(gift->isVisible());
    EXPECT_FALSE(dialog->rootNode->getChildByName("giftanimation")->isVisible());
    EXPECT_EQ(timesPlayed(kOpenGift), 1);
    // Compares the last call the host received, so nothing else may reach the host after this one.
    EXPECT_EQ(host->calls().back(), "delayShowInterstitial 0.8 0");
    const qz::Node* sparkle = giftStars(dialog);
    ASSERT_NE(sparkle, nullptr) << "no gift stars";
    // The gift is hidden at this point. If the stars hung below a hidden node, their own flag
    // would still say visible, so the whole chain of parents is checked.
    EXPECT_TRUE(inSight(sparkle)) << "the gift stars went with the hidden gift";

    // The copy hid itself: a second tap on its place opens nothing.
    tap(gift);
    EXPECT_EQ(timesPlayed(kOpenGift), 1);
    EXPECT_EQ(dialog->giftPanel->getChildrenCount(), 2u);
}

TEST_F(OpenLevelDialogTest, PlayStartsTheDialogsLevelOverTheMap) {
    open(2);
    // The dialog is a child of the map, so a search from the map reaches its button.
    tap(qz::Widget::seekByName(map, "btn_play"));
    EXPECT_EQ(timesPlayed(kButtonClick), 1);
    // Lets the change of scene finish before the running scene is compared.
    runner->runFor(1.2f);
    ASSERT_NE(GamePlayScene::_instance, nullptr);
    EXPECT_EQ(qz::Director::getInstance()->getRunningScene(),
              GamePlayScene::_instance->getParent());
    EXPECT_EQ(GamePlayScene::_instance->level->number, 2);
    // The map's scene must still be on the stack below the game, or popping could not bring it
    // back.
    qz::Director::getInstance()->popScene();
    runner->runFor(0.1f);
    EXPECT_EQ(qz::Director::getInstance()->getRunningScene(), map->getParent());
}

}  // namespace
