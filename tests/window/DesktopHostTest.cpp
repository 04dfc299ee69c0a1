/*
 * Drives the desktop host inside the test's own process, on a headless runner: requests go in
 * through VemoBridge and AdsControl, and the results are read from the host's overlay and exit
 * prompt, its log file and standard error, and counters in the fixture. A test calls install
 * first, which puts a fresh host over a fresh scene, and then moves time on by stepping the
 * runner. The host, store, clock and search paths are shared by the whole process, so TearDown
 * puts them back for the next test.
 */
#include "DesktopHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AdvertCard.h"
#include "AdvertOverlay.h"
#include "HostExitPrompt.h"
#include "backend/headless/HeadlessRunner.h"
#include "data/GameData.h"
#include "dialog/ShopDialog.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "platform/AdsControl.h"
#include "platform/VemoBridge.h"

namespace {

// Design points: the advert card's close button, the middle of the window, and the close button of
// the exit dialog.
const qz::Vec2 kCloseButton = qz::Vec2(648.f, 1128.f);
const qz::Vec2 kMiddle = qz::Vec2(360.f, 600.f);
const qz::Vec2 kDialogClose = qz::Vec2(640.f, 800.f);

void expectNear(const qz::Vec2& seen, const qz::Vec2& expected) {
    EXPECT_NEAR(seen.x, expected.x, 1e-3f);
    EXPECT_NEAR(seen.y, expected.y, 1e-3f);
}

// HostMethods owns the host once it is installed, so the host pointer is good only until the next
// install, and some tests install several times. The counters and the shop carry on across
// installs.
class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps test processes running side by side out of each other's folder.
        // The folder is cleared but not made, so the level event test also shows that the host
        // makes it for itself.
        dataDir = ::testing::TempDir() + "desktop_host_" + std::to_string(::getpid());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        // The host goes first, while the fixture that its quit callback points into is still
        // whole.
        qz::HostMethods::install(nullptr);
        if (shop != nullptr) {
            shop->release();
        }
        delete GameData::_instance;
        qz::UserDefault::destroyInstance();
        qz::Clock::useSystemTime();
        std::filesystem::remove_all(dataDir);
        // useGameFiles adds to the shared search paths; left there, they would let the test of the
        // missing layout find it.
        qz::FileUtils::getInstance()->setSearchPaths(searchPaths);
    }

    // The game's layouts and pictures, for the dialogs the host draws in the game's style.
    static void useGameFiles() {
        qz::FileUtils* files = qz::FileUtils::getInstance();
        for (const std::string root : {QZ_RESOURCE_DIR, QZ_ASSET_DIR}) {
            files->addSearchPath(root);
            files->addSearchPath(root + "/res");
        }
    }

    // A shop that exists, which the reward of a watched video reaches; its own store shows the
    // gold paid. Only its existence matters to the reward, so it is not built.
    void openShop() {
        std::filesystem::create_directories(dataDir);
        // Pointed at this test's folder before the gold is read; the new shop starts with one
        // reference, which TearDown releases.
        qz::UserDefault::setStorePath(dataDir + "/quenzel.db");
        shop = new ShopDialog();
    }

    // Counts whole payments: the division drops any gold short of one, so gold equal to
    // kOfferGold[0] reads as 1 and twice that as 2.
    static int rewards() { return GameData::getInstance()->gold / ShopDialog::kOfferGold[0]; }

    // The desktop host over a running scene whose layer counts the touches it gets.
    void install(bool adsAvailable = true) {
        DesktopHost::Settings settings;
        settings.adsAvailable = adsAvailable;
        settings.dataDir = dataDir;
        settings.quit = [this] { ++quits; };
        auto made = std::make_unique<DesktopHost>(std::move(settings));
        host = made.get();
        qz::HostMethods::install(std::move(made));
        runner.runScene(sceneCountingTouches());
        runner.step();
    }

    qz::Scene* sceneCountingTouches() {
        qz::Scene* scene = qz::Scene::create();
        qz::Layer* layer = qz::Layer::create();
        auto* touches = qz::EventListenerTouchOneByOne::create();
        // Counts only touches that nothing above the layer has swallowed, which is how the tests
        // tell whether an advert or dialog let one through.
        touches->onTouchBegan = [this](qz::Touch*, qz::Event*) {
            ++sceneTouches;
            return true;
        };
        layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        scene->addChild(layer);
        return scene;
    }

    AdvertCard* card() const { return host->getOverlay()->getCard(); }

    // Looks only among the direct children of the running scene, so a prompt left in a replaced
    // scene doesn't count.
    static int promptsOnScreen() {
        int prompts = 0;
        for (const qz::Node* child :
             qz::Director::getInstance()->getRunningScene()->getChildren()) {
            prompts += dynamic_cast<const HostExitPrompt*>(child) != nullptr ? 1 : 0;
        }
        return prompts;
    }

    qz::HeadlessRunner runner;
    DesktopHost* host = nullptr;
    std::string dataDir;
    // Read when the fixture is constructed, before SetUp and the test body can change the paths.
    const std::vector<std::string> searchPaths = qz::FileUtils::getInstance()->getSearchPaths();
    int quits = 0;
    int sceneTouches = 0;
    ShopDialog* shop = nullptr;
};

TEST_F(DesktopHostTest, AdvertsAreReadyAndShowUnlessTheyAreOff) {
    struct Request {
        const char* name;
        void (*ask)();
        bool (*shown)(const AdvertOverlay&);
    };
    const Request requests[] = {
        {"banner", VemoBridge::showBanner,
         [](const AdvertOverlay& o) { return o.isBannerShown(); }},
        {"interstitial", [] { AdsControl::delayFullAds(0.f, 0); },
         [](const AdvertOverlay& o) { return o.getCard() != nullptr; }},
        {"rewarded video", VemoBridge::showRewardVideoAds,
         [](const AdvertOverlay& o) { return o.getCard() != nullptr; }},
    };
    for (bool adsAvailable : {true, false}) {
        SCOPED_TRACE(adsAvailable ? "with adverts" : "--no-ads");
        install(adsAvailable);
        EXPECT_EQ(VemoBridge::hasInterstitialAd(), adsAvailable);
        EXPECT_EQ(VemoBridge::hasRewardVideoAds(), adsAvailable);
        for (const Request& request : requests) {
            SCOPED_TRACE(request.name);
            // A new host for each request, so an advert still up from the one before can't satisfy
            // the check.
            install(adsAvailable);
            request.ask();
            runner.step(2);
            EXPECT_EQ(request.shown(*host->getOverlay()), adsAvailable);
        }
    }
    VemoBridge::hideBanner();
    VemoBridge::showBanner();
    runner.step();
    VemoBridge::hideBanner();
    EXPECT_FALSE(host->getOverlay()->isBannerShown());
}

TEST_F(DesktopHostTest, RatingAndThePopWindowWriteOneLineEachOnStderrAndNoneOnStdout) {
    install();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    VemoBridge::rateApp();
    VemoBridge::showPopWindow();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "quenzel: rateApp: would open the store page\n"
              "quenzel: showPopWindow: would show the promotional window\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(DesktopHostTest, ExitAlertAsksInAGameDialogOverTheSceneAndQuitsOnlyOnYes) {
    useGameFiles();
    struct Case {
        const char* name;
        void (*answer)(qz::HeadlessRunner&);
        bool quits;
    };
    const Case cases[] = {
        {"yes", [](qz::HeadlessRunner& r) { r.tap(HostExitPrompt::YES_BUTTON); }, true},
        {"no", [](qz::HeadlessRunner& r) { r.tap(HostExitPrompt::NO_BUTTON); }, false},
        {"close button", [](qz::HeadlessRunner& r) { r.tap(kDialogClose); }, false},
        {"back key", [](qz::HeadlessRunner& r) { r.pressBack(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install();
        // Set back for each answer because yes comes first in the table; sceneTouches is left to
        // add up, since no tap in this test may reach the scene.
        quits = 0;
        VemoBridge::exitCP();
        runner.runFor(0.5f);
        // Asked again while it shows, the same question stays.
        VemoBridge::exitCP();
        runner.step();
        ASSERT_NE(host->getExitPrompt(), nullptr);
        EXPECT_EQ(promptsOnScreen(), 1);
        EXPECT_EQ(host->getExitPrompt()->infoLabel->getString(), "Quit Quenzel?");
        // The middle of the dialog is no button: the tap must neither answer nor fall through.
        runner.tap(kMiddle);
        c.answer(runner);
        runner.runFor(0.5f);
        EXPECT_EQ(sceneTouches, 0);
        EXPECT_EQ(quits, c.quits ? 1 : 0);
        // Yes leaves the question up for the frame that ends the program.
        EXPECT_EQ(host->getExitPrompt() != nullptr, c.quits);
        // A refusal must not use up the question: asked again, it comes back, and only once.
        if (!c.quits) {
            VemoBridge::exitCP();
            runner.runFor(0.5f);
            EXPECT_EQ(promptsOnScreen(), 1);
        }
    }
}

TEST_F(DesktopHostTest, WithoutItsLayoutTheExitPromptSaysSoAndTheGameGoesOn) {
    // Without useGameFiles the layout can't be found; the final tap then shows that nothing is
    // left over the scene swallowing touches.
    install();
    ::testing::internal::CaptureStderr();
    VemoBridge::exitCP();
    runner.runFor(0.5f);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(host->getExitPrompt(), nullptr);
    EXPECT_EQ(quits, 0);
    EXPECT_NE(err.find("close the window to quit"), std::string::npos) << err;
    runner.tap(kMiddle);
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(DesktopHostTest, LevelEventsAppendOneJsonLineEachToTheDataFolder) {
    install();
    // 1714566896 is 19844 days of 86400 seconds plus 45296, which is 12:34:56 on 1 May 2024 in
    // UTC. The second argument 0, 1 or 2 becomes started, won or lost.
    qz::Clock::setNowForTesting(1714566896);
    VemoBridge::sendUMEvent(3, 0);
    VemoBridge::sendUMEvent(3, 1);
    VemoBridge::sendUMEvent(4, 2);
    // Read while the host is still installed, so each line must reach the file without waiting for
    // the host to go.
    std::ifstream file(dataDir + "/analytics.log");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(),
              "{\"event\":\"level_started\",\"level\":3,\"time\":\"2024-05-01T12:34:56Z\"}\n"
              "{\"event\":\"level_won\",\"level\":3,\"time\":\"2024-05-01T12:34:56Z\"}\n"
              "{\"event\":\"level_lost\",\"level\":4,\"time\":\"2024-05-01T12:34:56Z\"}\n");
}

TEST_F(DesktopHostTest, AnAnalyticsLogThatCannotBeWrittenIsReportedOnce) {
    // A file where the data folder should be.
    const std::string folder = dataDir;
    // A file can't have a folder beneath it, so the log can't be opened; dataDir must change
    // before install, which copies it into the settings.
    std::ofstream(folder).put('x');
    dataDir = folder + "/inside_a_file";
    install();
    ::testing::internal::CaptureStderr();
    VemoBridge::sendUMEvent(1, 0);
    VemoBridge::sendUMEvent(1, 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    dataDir = folder;
    EXPECT_NE(err.find("/inside_a_file/analytics.log"), std::string::npos) << err;
    // The first line break being the last character means exactly one line for two events. Empty
    // text would pass here too, as npos equals 0 - 1 in unsigned arithmetic, so the check above is
    // needed with it.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

TEST_F(DesktopHostTest, RewardedVideoPaysOnceAfterFiveSecondsAcrossASceneChange) {
    install();
    openShop();
    VemoBridge::showRewardVideoAds();
    runner.runFor(2.f);
    runner.runScene(sceneCountingTouches());
    // 2 + 2.8 = 4.8 seconds, just short of the video's five; the 0.2 further down completes them.
    runner.runFor(2.8f);
    ASSERT_NE(card(), nullptr);
    // The card is on top of the new scene and still takes its touches.
    EXPECT_EQ(host->getOverlay()->getParent(), qz::Director::getInstance()->getRunningScene());
    runner.tap(kMiddle);
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_EQ(rewards(), 0);
    runner.runFor(0.2f);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(rewards(), 1);
    runner.runFor(6.f);
    EXPECT_EQ(rewards(), 1);
}

TEST_F(DesktopHostTest, ARewardedVideoClosedEarlyGivesNothing) {
    struct Case {
        const char* name;
        void (*close)(qz::HeadlessRunner&);
    };
    const Case cases[] = {
        {"close button", [](qz::HeadlessRunner& r) { r.tap(kCloseButton); }},
        {"back key", [](qz::HeadlessRunner& r) { r.pressBack(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install();
        // The shop is kept from the first case; a second one would overwrite the pointer and leave
        // the first unreleased.
        if (shop == nullptr) {
            openShop();
        }
        VemoBridge::showRewardVideoAds();
        runner.runFor(1.f);
        c.close(runner);
        EXPECT_EQ(card(), nullptr);
        // With the second already run this makes 7, past the five at which a full video pays.
        runner.runFor(6.f);
        EXPECT_EQ(rewards(), 0);
    }
}

TEST_F(DesktopHostTest, InterstitialComesAfterItsDelayAndClosesOnlyAfterItsCount) {
    install();
    AdsControl::delayFullAds(1.f, 0);
    // Checked on both sides of the one-second delay: nothing at 0.9, the card at 1.1.
    runner.runFor(0.9f);
    EXPECT_EQ(card(), nullptr);
    runner.runFor(0.2f);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getKind(), AdvertCard::Kind::INTERSTITIAL);
    runner.tap(kCloseButton);
    runner.pressBack();
    EXPECT_NE(card(), nullptr);
    // The count is run out in full and the card still stays: unlike a rewarded video, it waits for
    // the close button.
    runner.runFor(AdvertCard::INTERSTITIAL_SECONDS);
    EXPECT_NE(card(), nullptr);
    runner.tap(kCloseButton);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(sceneTouches, 0);
}

TEST_F(DesktopHostTest, TheBannerTakesOnlyTheTouchesOnItself) {
    install();
    VemoBridge::showBanner();
    runner.step(2);
    runner.tap(qz::Vec2(360.f, AdvertOverlay::BANNER_HEIGHT / 2.f));
    EXPECT_EQ(sceneTouches, 0);
    runner.tap(kMiddle);
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(DesktopHostTest, WhileTheBannerShowsTheRunningSceneIsDrawnAboveItsStrip) {
    qz::Director::getInstance()->setDesignResolutionSize(720.f, 1200.f);
    install();
    qz::Scene* first = qz::Director::getInstance()->getRunningScene();
    // Looked at again after it has stopped running.
    first->retain();
    VemoBridge::showBanner();
    runner.step();
    const float top = qz::Director::getInstance()->getWinSize().height;
    // The scene shrinks towards its top edge: its foot rises to the top of the strip while its top
    // stays where it was.
    EXPECT_FLOAT_EQ(first->convertToWorldSpace(qz::Vec2(360.f, 0.f)).y,
                    AdvertOverlay::BANNER_HEIGHT);
    EXPECT_FLOAT_EQ(first->convertToWorldSpace(qz::Vec2(360.f, top)).y, top);
    // The host's own drawing keeps the whole window.
    expectNear(host->getOverlay()->convertToWorldSpace(qz::Vec2::ZERO), qz::Vec2::ZERO);
    // A touch on the scene's middle still reaches it.
    runner.tap(kMiddle);
    EXPECT_EQ(sceneTouches, 1);

    runner.runScene(sceneCountingTouches());
    qz::Scene* second = qz::Director::getInstance()->getRunningScene();
    runner.step();
    EXPECT_FLOAT_EQ(second->convertToWorldSpace(qz::Vec2::ZERO).y, AdvertOverlay::BANNER_HEIGHT);
    expectNear(first->convertToWorldSpace(qz::Vec2::ZERO), qz::Vec2::ZERO);
    first->release();

    VemoBridge::hideBanner();
    // No step in between: hiding must restore the scene at once.
    expectNear(second->convertToWorldSpace(qz::Vec2::ZERO), qz::Vec2::ZERO);
    expectNear(host->getOverlay()->convertToWorldSpace(qz::Vec2::ZERO), qz::Vec2::ZERO);
}

}  // namespace
