/*
 * Opens the settings and rate dialogs on a running scene, taps their buttons and checks what
 * changes. The fixture gives each test its own UserDefault store and an empty layer; open() slides
 * a dialog in over that layer and tap() sends a touch at a button's place on screen. Outcomes are
 * read from the static SoundManager switches, the store, the recorded audio calls and the recorded
 * host calls. Because those switches and the store are shared by the whole process, TearDown has
 * to reset them after each test.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "dialog/RateDialog.h"
#include "dialog/SettingDialog.h"
#include "engine/core/Director.h"
#include "engine/platform/HostMethods.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "level/LevelManager.h"
#include "platform/VemoBridge.h"
#include "scene/GamePlayScene.h"
#include "scene/GameState.h"
#include "support/RecordingHost.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

constexpr int kButtonClick = 58;

// A running scene with its own store, so the switches are saved where the test can look.
class SettingDialogTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        // writeTemp is called here for the directory its file lands in; the store becomes a
        // sibling of that file. The path has to be set before a test first asks for the
        // UserDefault instance.
        UserDefault::setStorePath(
            std::filesystem::path(writeTemp("store", "")).parent_path().string() + "/quenzel.db");
        layer = Layer::create();
        Scene* scene = Scene::create();
        scene->addChild(layer);
        runner.runScene(scene);
    }
    // The installed host, the UserDefault instance and the two sound switches outlive the fixture
    // object, so a test that ends with the sound off would otherwise mute the next one.
    void TearDown() override {
        HostMethods::install(nullptr);
        UserDefault::destroyInstance();
        SoundManager::_bgMusicOn = true;
        SoundManager::_effectsOn = true;
        BoardFixture::TearDown();
    }

    // As its openers make it, on screen once the slide has run.
    template <class D>
    D* open() {
        // The pool takes over the reference from new, so callers must not delete the dialog. The
        // 0.2 s run lets the slide finish; before that the buttons are still moving and a tap
        // could miss them.
        auto* dialog = new D();
        dialog->init();
        dialog->autorelease();
        dialog->show(layer, 2);
        runner.runFor(0.2f);
        return dialog;
    }

    // A button's position is given in its parent's space, so it is the parent that converts it to
    // the world point the runner taps. The button must therefore be attached to a parent.
    void tap(const Node* button) {
        runner.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }

    // True when at least one call since the last clearCalls() has this op; neither count nor order
    // is checked.
    bool recorded(const std::string& op) const {
        const std::vector<AudioCall>& calls = audio->getCalls();
        return std::any_of(calls.begin(), calls.end(),
                           [&op](const AudioCall& call) { return call.op == op; });
    }

    // Set by SetUp and held by the running scene, so it is not released here.
    Layer* layer = nullptr;
};

TEST_F(SettingDialogTest, SwitchesFlipTheSettingsTheirMarksAndTheClick) {
    struct Case {
        bool music;
        bool musicOn;
        bool effectsOn;
    };
    // The third row taps music while effects are off, where the switch must flip without a click
    // being heard.
    const Case cases[] = {
        {true, true, true},  {true, false, true},  {true, false, false},
        {false, true, true}, {false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.music ? "music" : "sound") << " music " << c.musicOn
                                        << " effects " << c.effectsOn);
        SoundManager::_bgMusicOn = c.musicOn;
        SoundManager::_effectsOn = c.effectsOn;
        auto* dialog = open<SettingDialog>();
        EXPECT_EQ(dialog->musicMute->isVisible(), !c.musicOn);
        EXPECT_EQ(dialog->soundMute->isVisible(), !c.effectsOn);
        // Drops what opening the dialog may have recorded, so that the checks below see the tap's
        // calls alone.
        audio->clearCalls();
        tap(c.music ? dialog->btnMusic : dialog->btnSound);
        // The tapped switch flips and the other keeps its value: for {false, true, false} the
        // sound tap leaves music on and turns effects from off to on.
        const bool musicOn = c.music ? !c.musicOn : c.musicOn;
        const bool effectsOn = c.music ? c.effectsOn : !c.effectsOn;
        EXPECT_EQ(SoundManager::_bgMusicOn, musicOn);
        EXPECT_EQ(SoundManager::_effectsOn, effectsOn);
        // The default passed in is the opposite of the expected value, so a key that was never
        // saved fails the check instead of matching by luck.
        EXPECT_EQ(UserDefault::getInstance()->getBoolForKey("bgMusicOn", !musicOn), musicOn);
        EXPECT_EQ(UserDefault::getInstance()->getBoolForKey("soundEffectsOn", !effectsOn),
                  effectsOn);
        EXPECT_EQ(dialog->musicMute->isVisible(), !musicOn);
        EXPECT_EQ(dialog->soundMute->isVisible(), !effectsOn);
        // The click follows the effects switch as it stands after the tap: turning the sound on is
        // heard, turning it off is silent.
        EXPECT_EQ(effectsPlayed(), effectsOn ? std::vector<int>{kButtonClick} : std::vector<int>{});
        if (c.music) {
            EXPECT_TRUE(recorded(musicOn ? "resume_music" : "pause_music"));
        }
        // A tap on a switch leaves the dialog open, so it is removed by hand before the next case
        // puts another in the same place.
        EXPECT_EQ(dialog->getParent(), layer);
        dialog->removeFromParent();
    }
}

TEST_F(SettingDialogTest, TheSettingsTitleReadsPausedOnlyAsALevelsPausePanel) {
    EXPECT_EQ(open<SettingDialog>()->titleLabel->getString(), "Settings");
    TestLevel description;
    description.targets = {{1, 99}};
    LevelManager::getInstance()->loadFromText(levelFile({description.json()}), "test");
    ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(1));
    // The game scene replaces the fixture's scene, which is why the panel's parent is compared
    // with the game scene below and not with layer.
    runner.runScene(GamePlayScene::createScene());
    runner.step();
    GamePlayScene* scene = GamePlayScene::_instance;
    ASSERT_NE(scene, nullptr);
    // Past the intro, which plays paused.
    runner.runFor(6.f);
    // The game must be running at this point, so that the panel found below comes from the
    // pauseGame call.
    ASSERT_FALSE(GameState::_isPaused);
    scene->pauseGame(true);
    runner.runFor(0.2f);
    ASSERT_NE(scene->pauseDialog, nullptr);
    EXPECT_EQ(scene->pauseDialog->getParent(), scene);
    EXPECT_EQ(scene->pauseDialog->titleLabel->getString(), "Paused");
}

// The dialog gives these four buttons no behaviour of its own: until an opener adds a listener, a
// tap neither closes the dialog nor plays a click.
TEST_F(SettingDialogTest, OtherButtonsWaitForTheirOpener) {
    auto* dialog = open<SettingDialog>();
    EXPECT_TRUE(dialog->maskLayer->isVisible());
    for (Button* button :
         {dialog->btnClose, dialog->btnHome, dialog->btnRestart, dialog->btnContinue}) {
        ASSERT_NE(button, nullptr);
        tap(button);
    }
    EXPECT_NE(dialog->btnRestart->getChildByName("lbl"), nullptr);
    EXPECT_EQ(dialog->getParent(), layer);
    EXPECT_EQ(effectsPlayed(), std::vector<int>{});
    int clicks = 0;
    // The listener holds clicks by reference, so the counter has to stay in scope for as long as
    // the button can be tapped.
    dialog->btnHome->addClickEventListener([&clicks](Ref*) { ++clicks; });
    tap(dialog->btnHome);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SettingDialogTest, RateButtonsWaitForTheirOpener) {
    RecordingHost* host = RecordingHost::install();
    auto* dialog = open<RateDialog>();
    EXPECT_TRUE(dialog->maskLayer->isVisible());
    ASSERT_NE(dialog->btnClose, nullptr);
    ASSERT_NE(dialog->btnRate, nullptr);
    tap(dialog->btnRate);
    tap(dialog->btnClose);
    // Neither button may reach the host or close the dialog before a listener is attached.
    EXPECT_EQ(host->calls(), std::vector<std::string>{});
    EXPECT_EQ(dialog->getParent(), layer);
    dialog->btnRate->addClickEventListener([](Ref*) { VemoBridge::rateApp(); });
    tap(dialog->btnRate);
    // Comparing the whole list also proves that one tap makes one call and that the earlier taps
    // left nothing behind.
    EXPECT_EQ(host->calls(), std::vector<std::string>{"rateApp"});
}

}  // namespace
}  // namespace qz
