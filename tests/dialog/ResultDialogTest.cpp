/*
 * Checks the dialogs shown after a level is won or lost: number format, stars, gold, fireworks,
 * the play button's animation, and what the buttons and the back key do. SetUp() serves a copy of
 * the win layout whose stars have different sizes, and add() puts a dialog into the running scene
 * without its show action. The tests then call the setters as a game would, run the clock for
 * spans that grow with the number of stars, and read the dialog's widgets. A dialog is removed at
 * the end of a round where its animations could disturb the next.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "dialog/GameLoseDialog.h"
#include "dialog/GameWinDialog.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace qz {
namespace {

constexpr int kButtonClick = 58;
// All different, so a star that ended at a common size or at its neighbour's would be noticed.
const float kStarScales[] = {0.8f, 1.f, 1.25f};

// The game's win layout with three stars of different sizes, found before the game's own.
class ResultDialogTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        std::ifstream in(std::string(QZ_RESOURCE_DIR) + "/res/GameWinDlg.csb");
        std::string layout{std::istreambuf_iterator<char>(in), {}};
        for (int i = 0; i < 3; ++i) {
            const std::string star = "\"name\": \"star" + std::to_string(i + 1) + "\",";
            const size_t at = layout.find(star);
            ASSERT_NE(at, std::string::npos);
            // Inserted straight after the name entry. For the first star the text becomes "name":
            // "star1", "scale": 0.800000, and so on.
            layout.insert(at + star.size(), " \"scale\": " + std::to_string(kStarScales[i]) + ",");
        }
        const std::filesystem::path file = writeTemp("GameWinDlg.csb", layout);
        // The dialog asks for res/GameWinDlg.csb, so the copy has to move into a folder of that
        // name below the search path.
        std::filesystem::create_directories(file.parent_path() / "res");
        std::filesystem::rename(file, file.parent_path() / "res" / "GameWinDlg.csb");
        FileUtils::getInstance()->addSearchPath(file.parent_path().string(), true);
        layer = Layer::create();
        Scene* scene = Scene::create();
        scene->addChild(layer);
        runner.runScene(scene);
    }

    // As the game scene adds them: directly, with no show action.
    template <class D>
    D* add() {
        auto* dialog = new D();
        dialog->init();
        // Hands the reference from new to the pool. From then on the layer keeps the dialog alive,
        // so a test that reads it after removal must retain it.
        dialog->autorelease();
        layer->addChild(dialog, 4);
        return dialog;
    }

    void tap(const Node* button) {
        // The position is relative to the button's parent, so it is converted there. The button
        // must still be in the scene when this is called.
        runner.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }

    // Counts how many of the five named systems are still attached, whether or not they emit
    // anything.
    static int particlesLeft(const GameWinDialog* dialog) {
        int left = 0;
        for (int i = 1; i <= 5; ++i) {
            left += dialog->rootNode->getChildByName("Particle_" + std::to_string(i)) ? 1 : 0;
        }
        return left;
    }

    static int particlesAlive(const GameWinDialog* dialog) {
        int alive = 0;
        for (int i = 1; i <= 5; ++i) {
            const Node* node = dialog->rootNode->getChildByName("Particle_" + std::to_string(i));
            // A system that has removed itself gives a null node, the cast of which is null as
            // well, so it adds nothing.
            if (const auto* burst = dynamic_cast<const ParticleSystem*>(node)) {
                alive += burst->getParticleCount();
            }
        }
        return alive;
    }

    Layer* layer = nullptr;
};

TEST_F(ResultDialogTest, ScoresReadInThousands) {
    // The first comma comes at 1000: 999 stays plain and 1000 reads 1,000.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
    };
    GameWinDialog* win = add<GameWinDialog>();
    GameLoseDialog* lose = add<GameLoseDialog>();
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        win->setScore(value);
        win->setBestScore(value);
        lose->setScore(value);
        EXPECT_EQ(win->scoreLabel->getString(), text);
        EXPECT_EQ(win->bestLabel->getString(), text);
        EXPECT_EQ(lose->scoreLabel->getString(), text);
    }
    win->setLevel(23);
    lose->setLevel(7);
    EXPECT_EQ(win->levelLabel->getString(), "Level 23");
    EXPECT_EQ(lose->levelLabel->getString(), "Level 7");
}

TEST_F(ResultDialogTest, WinShowsItsStarsGoldAndFireworks) {
    struct Case {
        int stars;
        int gold;
    };
    // The last case has three stars but no gold, which shows that the coin panel depends on the
    // gold and not on the stars.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 6}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars, gold " << c.gold);
        GameWinDialog* dialog = add<GameWinDialog>();
        // Taken before setGold(), so the panel has to finish at its layout position however it got
        // there.
        const Vec2 coinPlace = dialog->coinPanel->getPosition();
        dialog->setStar(c.stars);
        dialog->setGold(c.gold, c.stars);
        EXPECT_FALSE(dialog->coinPanel->isVisible());
        runner.runFor(0.3f);
        EXPECT_EQ(particlesAlive(dialog) > 0, c.stars == 3);
        // Each star adds half a second: with 3 stars this waits 0.5 * 3 + 0.8 = 2.3 seconds, with
        // none 0.8.
        runner.runFor(0.5f * c.stars + 0.8f);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(dialog->stars[i]->isVisible(), i < c.stars);
            EXPECT_FLOAT_EQ(dialog->starScales[i], kStarScales[i]);
            // An earned star shrinks to the size from its layout. One not earned stays hidden at
            // the starting scale of 4.
            EXPECT_FLOAT_EQ(dialog->stars[i]->getScale(), i < c.stars ? kStarScales[i] : 4.f);
            // A star not earned leaves its grey slot in sight.
            const Node* slot =
                dialog->stars[i]->getParent()->getChildByName("socket" + std::to_string(i + 1));
            ASSERT_NE(slot, nullptr);
            EXPECT_TRUE(slot->isVisible());
        }
        EXPECT_EQ(dialog->coinPanel->isVisible(), c.gold > 0);
        if (c.gold > 0) {
            EXPECT_EQ(dialog->coinPanel->getPosition(), coinPlace);
            const auto* coins = dynamic_cast<Text*>(dialog->coinPanel->getChildByName("lbl_coin"));
            EXPECT_EQ(coins->getString(), "+" + std::to_string(c.gold));
            const Node* coin = dialog->coinPanel->getChildByName("ig_coin_icon");
            ASSERT_NE(coin, nullptr);
            EXPECT_TRUE(coin->isVisible());
        }
        runner.runFor(3.f);
        // Fireworks remove themselves once burnt out; without them the systems stay idle.
        EXPECT_EQ(particlesLeft(dialog), c.stars == 3 ? 0 : 5);
        EXPECT_EQ(particlesAlive(dialog), 0);
        dialog->removeFromParent();
    }
    // Looks the texture up without loading it, so the particle systems themselves must have
    // brought it in.
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("particle/particle_yuanhua.png"),
              nullptr);
}

TEST_F(ResultDialogTest, FirstWinDropsTheBestScoreAndEnlargesTheScore) {
    // The round without setFirstWin() shows that sizes, heights and the best score stay as they
    // are by default.
    for (bool firstWin : {false, true}) {
        SCOPED_TRACE(firstWin);
        GameWinDialog* dialog = add<GameWinDialog>();
        const Text* texts[] = {dialog->scoreTitle, dialog->scoreLabel};
        // In the order of texts: the title moves down by 20, the score by 26.
        const float drops[] = {20.f, 26.f};
        float sizes[2];
        float heights[2];
        for (int i = 0; i < 2; ++i) {
            sizes[i] = texts[i]->getFontSize();
            heights[i] = texts[i]->getPositionY();
        }
        if (firstWin) {
            dialog->setFirstWin();
        }
        EXPECT_EQ(dialog->bestLabel->isVisible(), !firstWin);
        EXPECT_EQ(dialog->bestTitle->isVisible(), !firstWin);
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(texts[i]->getFontSize(), firstWin ? sizes[i] * 1.3f : sizes[i]);
            EXPECT_FLOAT_EQ(texts[i]->getPositionY(),
                            firstWin ? heights[i] - drops[i] : heights[i]);
        }
        dialog->removeFromParent();
    }
}

TEST_F(ResultDialogTest, PlayButtonGrowsInAfterTheStarsThenPulses) {
    for (int stars : {0, 3}) {
        SCOPED_TRACE(stars);
        GameWinDialog* dialog = add<GameWinDialog>();
        int shown = 0;
        dialog->playButtonShown = [&shown] { ++shown; };
        dialog->showPlayButton(stars);
        EXPECT_FLOAT_EQ(dialog->playButton->getScale(), 0.f);
        // Just before the button may start to grow: 0.45 seconds with no stars, 1.95 with three.
        // The next 0.7 seconds must complete the growth.
        runner.runFor(0.5f * stars + 0.45f);
        EXPECT_FLOAT_EQ(dialog->playButton->getScale(), 0.f);
        runner.runFor(0.7f);
        EXPECT_EQ(shown, 1);
        // Both start outside the expected range of 1 to 1.2, so they must be replaced by scales
        // really seen.
        float smallest = 2.f;
        float largest = 0.f;
        for (int frame = 0; frame < 100; ++frame) {
            runner.step();
            smallest = std::min(smallest, dialog->playButton->getScale());
            largest = std::max(largest, dialog->playButton->getScale());
        }
        EXPECT_NEAR(smallest, 1.f, 0.02f);
        EXPECT_NEAR(largest, 1.2f, 0.02f);
        // The callback belongs to the end of the growth, so the pulses after it must not call it
        // again.
        EXPECT_EQ(shown, 1);
        dialog->removeFromParent();
    }
}

TEST_F(ResultDialogTest, ButtonsLeaveTheSceneAndRunTheirCallback) {
    enum Which { kWinClose, kWinPlay, kLoseClose, kLosePlay };
    struct Case {
        Which which;
        std::vector<int> sounds;
    };
    // The win dialog's buttons play the click sound, those of the lose dialog play nothing.
    const Case cases[] = {
        {kWinClose, {kButtonClick}},
        {kWinPlay, {kButtonClick}},
        {kLoseClose, {}},
        {kLosePlay, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        std::vector<std::string> called;
        Popup* dialog = nullptr;
        Button* button = nullptr;
        // Returns a callback that writes its name down, so one list shows which callbacks ran, how
        // often and in what order.
        auto record = [&called](const char* name) {
            return [&called, name] { called.push_back(name); };
        };
        if (c.which == kWinClose || c.which == kWinPlay) {
            auto* win = add<GameWinDialog>();
            win->closeClicked = record("close");
            win->playClicked = record("play");
            button = c.which == kWinClose ? win->closeButton : win->playButton;
            dialog = win;
        } else {
            auto* lose = add<GameLoseDialog>();
            lose->closeClicked = record("close");
            lose->playClicked = record("play");
            button = c.which == kLoseClose ? lose->closeButton : lose->playButton;
            dialog = lose;
        }
        // Recorded too although no case expects it: a button that also ran closeCallback would add
        // "back" to the list.
        dialog->closeCallback = record("back");
        dialog->retain();
        audio->clearCalls();
        tap(button);
        const bool closes = c.which == kWinClose || c.which == kLoseClose;
        EXPECT_EQ(called, std::vector<std::string>{closes ? "close" : "play"});
        // No time is run after the tap, so the button must detach the dialog at once, without a
        // slide.
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(effectsPlayed(), c.sounds);
        dialog->release();
    }
}

TEST_F(ResultDialogTest, BackKeySlidesTheWinDialogAwayWithoutTheButtonSound) {
    GameWinDialog* dialog = add<GameWinDialog>();
    dialog->retain();
    int backs = 0;
    dialog->closeCallback = [&backs] { ++backs; };
    audio->clearCalls();
    runner.pressBack();
    // Unlike the buttons, the back key closes with a slide, so the dialog needs time before it is
    // gone.
    runner.runFor(0.3f);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The slide ends one window height up, which is the design height of 1200 set in SetUp().
    EXPECT_FLOAT_EQ(dialog->getPositionY(), 1200.f);
    EXPECT_EQ(effectsPlayed(), std::vector<int>{});
    dialog->release();
}

}  // namespace
}  // namespace qz
