/*
 * Takes the application through start, background, foreground and end without a real window, over
 * a temporary install folder. SetUp builds that folder and puts a recording audio backend and a
 * recording host in place; launch() then runs the init hook and hands the delegate to a headless
 * runner. The tests judge the outcome by what the recorder, the Director and the game's singletons
 * hold afterwards. Much of this state is process-wide, so a test that launches in a loop drops the
 * runner and ends the application before the next round, and TearDown keeps the same order.
 */
#include "core/AppDelegate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "backend/headless/HeadlessRunner.h"
#include "core/AppInit.h"
#include "data/GameData.h"
#include "data/SoundManager.h"
#include "effects/SpawnManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostMethods.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "scene/StartScene.h"
#include "support/RecordingHost.h"
#include "support/TempStore.h"
#include "support/TestLevel.h"

namespace {

namespace fs = std::filesystem;

// A player's install: the test's own level file in its "res" folder beside the title's layout
// and animations, the pictures and sounds the build made, and nothing on the window side.
class AppDelegateTest : public TempStoreTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the links, the search path and the level file below
        // depend on dir.
        TempStoreTest::SetUp();
        const fs::path content = fs::path(QZ_RESOURCE_DIR) / "res";
        fs::create_symlink(content / "StartScene.csb", fs::path(dir) / "res/StartScene.csb");
        fs::create_directory_symlink(content / "Animation", fs::path(dir) / "res/Animation");
        qz::FileUtils::getInstance()->setSearchPaths({dir, QZ_ASSET_DIR});
        writeLevels(3);
        auto recorder = std::make_unique<qz::AudioRecorder>();
        // The raw pointer is taken before the move empties recorder. From then on the engine owns
        // the object and audio only borrows it, until TearDown replaces the backend.
        audio = recorder.get();
        qz::AudioEngine::setBackend(std::move(recorder));
        host = RecordingHost::install();
        // A view left in the Director would look like one the host had opened, and the delegate
        // would not make its own.
        qz::Director::getInstance()->setOpenGLView(nullptr);
    }

    void TearDown() override {
        // The runner goes before the application it drives. The pool is cleared on both sides of
        // the shutdown: first for objects released while the game ran, then for those the shutdown
        // itself hands to the pool.
        runner.reset();
        qz::AutoreleasePool::getInstance()->clear();
        quenzelAppShutdown();
        qz::AutoreleasePool::getInstance()->clear();
        qz::Director::getInstance()->setOpenGLView(nullptr);
        qz::HostMethods::install(nullptr);
        qz::AudioEngine::setBackend(nullptr);
        // These switches are static and outlive the fixture. The background test ends its last
        // round with the music off, which would otherwise carry over into the next test.
        SoundManager::_bgMusicOn = true;
        SoundManager::_effectsOn = true;
        qz::SpriteFrameCache::getInstance()->removeSpriteFrames();
        qz::TextureCache::getInstance()->removeAllTextures();
        TempStoreTest::TearDown();
    }

    // Fills the catalogue with count copies of one level, so that levelCount alone tells which
    // version of the file was read.
    void writeLevels(int count) {
        TestLevel level;
        level.targets = {{1, 20}};  // the catalogue refuses a level without a goal
        writeLevelFile(levelFile(std::vector<std::string>(count, level.json())));
        // The file may have been looked up before, so remembered paths are dropped along with the
        // old contents.
        qz::FileUtils::getInstance()->purgeCachedPaths();
    }

    // The host's start: its window's view if it opened one, the init hook, then the engine
    // drives the delegate.
    void launch(qz::GLView* (*hostView)() = nullptr) {
        runner = std::make_unique<qz::HeadlessRunner>();
        // The host's view has to be in the Director before the delegate runs, since the delegate
        // makes one only when it finds none.
        if (hostView != nullptr) {
            qz::Director::getInstance()->setOpenGLView(hostView());
        }
        quenzelAppInit();
        // The delegate is asked for only after quenzelAppInit(), which creates it. A failed ASSERT
        // leaves launch() alone; the calling test carries on.
        ASSERT_TRUE(runner->launch(quenzelAppDelegate()));
    }

    // Looks only at the first child of the running scene. The result is null when there is no
    // scene, when the scene is empty, or when that child is of another type, so one null check
    // covers the three cases.
    static StartScene* runningTitle() {
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<StartScene*>(scene->getChildren().front());
    }

    qz::AudioRecorder* audio = nullptr;
    RecordingHost* host = nullptr;
    std::unique_ptr<qz::HeadlessRunner> runner;
};

TEST_F(AppDelegateTest, LaunchShowsTheTitleWithTheWholeCatalogueAndEverySoundPreloaded) {
    // Level 2 lies inside the three-level catalogue and differs from a fresh install's level 1, so
    // finding it later proves that the stored value was used.
    qz::UserDefault::getInstance()->setIntegerForKey("toplevel", 2);
    launch();

    EXPECT_NE(runningTitle(), nullptr);
    EXPECT_GT(host->timesCalled("hideBanner"), 0);
    // The catalogue was read at start-up: losing the file now changes nothing.
    fs::remove(dir + "/res/" + LevelManager::kLevelFile);
    qz::FileUtils::getInstance()->purgeCachedPaths();
    LevelManager* levels = LevelManager::getInstance();
    EXPECT_EQ(levels->levelCount, 3);
    ASSERT_NE(levels->currentLevel, nullptr);
    EXPECT_EQ(levels->currentLevel->number, 2) << "the stored top level is the current one";

    std::vector<std::string> preloaded;
    // Other audio calls are skipped, and folders are cut off both here and in the expected list,
    // so the comparison does not depend on where a sound was found.
    for (const qz::AudioCall& call : audio->getCalls()) {
        if (call.op == "preload_music" || call.op == "preload_effect") {
            preloaded.push_back(fs::path(call.file).filename().string());
        }
    }
    std::vector<std::string> expected;
    for (const char* file : SoundManager::szMusicFiles) {
        expected.push_back(fs::path(file).filename().string());
    }
    for (const char* file : SoundManager::szEffectFiles) {
        expected.push_back(fs::path(file).filename().string());
    }
    // Comparing whole vectors also fixes the order, music before effects and each in table order,
    // and fails on a sound that is missing or loaded twice.
    EXPECT_EQ(preloaded, expected);
}

TEST_F(AppDelegateTest, AsksForAStencilAndMakesItsOwnViewOnlyWhenTheHostGaveNone) {
    struct Case {
        qz::GLView* (*hostView)();
        const char* title;
        float width;
        float height;
    };
    // The row without a host view runs first, straight after SetUp cleared the Director's view;
    // the loop does not clear it between rounds. Both frames have the same 3:5 shape, and both
    // rows expect the 720 by 1200 design size whatever the window's pixels.
    const Case cases[] = {
        {nullptr, "Quenzel", 480.f, 800.f},
        {[] { return qz::GLView::createWithRect("desktop window", qz::Rect(0, 0, 600, 1000)); },
         "desktop window", 600.f, 1000.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // None of these numbers is 8 or 24, so the values expected below must come from this
        // launch and not from the round before.
        qz::GLView::setGLContextAttrs({5, 6, 5, 0, 16, 0});
        launch(c.hostView);
        const qz::GLContextAttrs attrs = qz::GLView::getGLContextAttrs();
        EXPECT_EQ(attrs.alphaBits, 8);
        EXPECT_EQ(attrs.depthBits, 24);
        EXPECT_EQ(attrs.stencilBits, 8) << "the board's clipping needs the stencil";
        qz::GLView* view = qz::Director::getInstance()->getOpenGLView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getViewName(), c.title);
        EXPECT_EQ(view->getFrame().size.width, c.width);
        EXPECT_EQ(view->getFrame().size.height, c.height);
        EXPECT_EQ(qz::Director::getInstance()->getWinSize().width, 720.f);
        EXPECT_EQ(qz::Director::getInstance()->getWinSize().height, 1200.f);
        runner.reset();
        quenzelAppShutdown();
    }
}

TEST_F(AppDelegateTest, TheBackgroundStopsFramesAndMusicAndTheForegroundResumesMusicOnlyWhenOn) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        // Stored before launch() so that the start-up already finds the setting.
        qz::UserDefault::getInstance()->setBoolForKey("bgMusicOn", musicOn);
        launch();
        SoundManager::playBgMusic(SoundManager::musicOut);
        EXPECT_EQ(audio->isMusicPlaying(), musicOn);

        runner->enterBackground();
        // Counted after the switch to the background, so the five steps that follow must add
        // nothing to it.
        const unsigned frames = qz::Director::getInstance()->getTotalFrames();
        runner->step(5);
        EXPECT_EQ(qz::Director::getInstance()->getTotalFrames(), frames);
        EXPECT_FALSE(audio->isMusicPlaying());

        runner->enterForeground();
        runner->step();
        EXPECT_GT(qz::Director::getInstance()->getTotalFrames(), frames);
        // With the music off, returning must not start a tune that was silent before; with it on,
        // the same tune has to be heard again.
        EXPECT_EQ(audio->isMusicPlaying(), musicOn);
        runner.reset();
        quenzelAppShutdown();
    }
}

TEST_F(AppDelegateTest, ATuneTheGameHadPausedStaysPausedAfterTheBackground) {
    launch();
    // A paused level, or the title after the map.
    SoundManager::playBgMusic(SoundManager::musicIn);
    // The music setting is on here, so the setting alone would let the foreground resume the tune.
    // The earlier pause has to be remembered across the background.
    SoundManager::pauseBgMusic();
    runner->enterBackground();
    runner->enterForeground();
    runner->step();
    EXPECT_FALSE(audio->isMusicPlaying());
    SoundManager::resumeBgMusic();
    EXPECT_TRUE(audio->isMusicPlaying()) << "the game resumes it when it goes on";
}

// Ends the application in two ways, by a second init that replaces the delegate and by a shutdown
// that leaves none, and expects both to drop the old singletons.
TEST_F(AppDelegateTest, EndingTheDelegateDestroysTheStoreTheCatalogueAndThePools) {
    struct Case {
        const char* name;
        std::function<void()> end;
        bool delegateAfter;
    };
    const Case cases[] = {
        {"a second init", [] { quenzelAppInit(); }, true},
        {"shutdown", [] { quenzelAppShutdown(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left five levels in the file, so the count goes back to three before
        // the launch.
        writeLevels(3);
        launch();
        // Changed in memory only and never saved, so a later 0 shows that a new object was read
        // from the store.
        GameData::getInstance()->gold = 999;
        // Taking a label and giving it back leaves one in the pool, which a surviving SpawnManager
        // would still show.
        SpawnManager::getInstance()->returnScoreLabel(
            SpawnManager::getInstance()->spawnScoreLabel(50));
        ASSERT_EQ(SpawnManager::getInstance()->getScoreLabelPool().count, 1);
        runner.reset();

        // Only the ending is captured, since a complaint about two delegates alive at once would
        // be printed there.
        testing::internal::CaptureStderr();
        c.end();
        const std::string complaints = testing::internal::GetCapturedStderr();
        EXPECT_EQ(complaints.find("second application delegate"), std::string::npos) << complaints;
        EXPECT_EQ(quenzelAppDelegate() != nullptr, c.delegateAfter);
        EXPECT_EQ(qz::Application::getInstance(), quenzelAppDelegate());

        // Has to come before the next line, where getInstance() creates the object again.
        EXPECT_EQ(GameData::_instance, nullptr);
        EXPECT_EQ(GameData::getInstance()->gold, 0) << "the store is read afresh";
        // Rewritten before the catalogue is asked for: an old instance would still answer 3.
        writeLevels(5);
        EXPECT_EQ(LevelManager::getInstance()->levelCount, 5) << "the catalogue is read afresh";
        EXPECT_EQ(SpawnManager::getInstance()->getScoreLabelPool().count, 0);
        // The checks above created new singletons by asking for them, so they are removed before
        // the next round. The shutdown then ends the delegate left by the second init; in the
        // other row there is none left to end.
        delete SpawnManager::getInstance();
        LevelManager::destroyInstance();
        delete GameData::_instance;
        quenzelAppShutdown();
    }
}

}  // namespace
