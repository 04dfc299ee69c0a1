#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlRunner.h"
#include "backend/sdl/SdlTextRasterizer.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/RunOptions.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextRasterizer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/WindowManagerResize.h"

namespace qz {
namespace {

// Notes which platform pieces the game finds at launch, and keeps a texture of its own past the
// run, as the game's pools of sprites do.
class PlatformProbe : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        auto* audio = dynamic_cast<SdlAudio*>(AudioEngine::getBackend());
        soundPlays = audio != nullptr && audio->isOpen();
        textIsTtf = dynamic_cast<SdlTextRasterizer*>(TextRasterizer::getInstance()) != nullptr;
        Director::getInstance()->runWithScene(Scene::create());
        const uint8_t white[4] = {255, 255, 255, 255};
        texture =
            Director::getInstance()->getRenderer()->createTextureFromPixels("held", white, 1, 1);
        return texture != nullptr;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    bool soundPlays = false;
    bool textIsTtf = false;
    Texture2D* texture = nullptr;
};

// What the game is told of its window: the view at launch and the one after a resize by the
// window manager, which the probe asks the X server for as a user's drag would.
class WindowProbe : public Application {
  public:
    explicit WindowProbe(SdlRunner& runner, int resizeWidth = 0, int resizeHeight = 0)
        : _runner(runner), _resizeWidth(resizeWidth), _resizeHeight(resizeHeight) {}

    bool applicationDidFinishLaunching() override {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (view == nullptr) {
            return false;
        }
        titleAtLaunch = view->getViewName();
        frameAtLaunch = view->getFrame().size;
        Director::getInstance()->runWithScene(Scene::create());
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        if (_resizeWidth > 0) {
            scheduler->schedule(
                [this](float) {
                    resized =
                        resizeAsTheUserWould(_runner.getWindow(), _resizeWidth, _resizeHeight);
                },
                this, 0.f, 0, 0.1f, false, "resize");
        }
        scheduler->schedule(
            [this](float) {
                frameLater = Director::getInstance()->getOpenGLView()->getFrame().size;
                SDL_GetWindowSize(_runner.getWindow(), &windowWidth, &windowHeight);
            },
            this, 0.f, 0, 0.6f, false, "look");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::string titleAtLaunch;
    Size frameAtLaunch;
    Size frameLater;
    int windowWidth = 0;
    int windowHeight = 0;
    bool resized = false;

  private:
    SdlRunner& _runner;
    int _resizeWidth;
    int _resizeHeight;
};

class SdlRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Whatever an earlier suite left paused or stopped would hold the probes' schedules.
        Director::getInstance()->reset();
        options.screenshotPath = ::testing::TempDir() + "runner_test.png";
    }
    void TearDown() override { std::remove(options.screenshotPath.c_str()); }

    RunOptions options;
};

TEST_F(SdlRunnerTest, GameFindsSdlSoundAndTextWhileTheWindowIsOpen) {
    {
        SdlRunner runner;
        PlatformProbe app;
        ASSERT_EQ(runner.run(&app, options), 0);
        EXPECT_EQ(runner.getWindowTitle(), "Quenzel");
        EXPECT_TRUE(app.soundPlays);
        EXPECT_TRUE(app.textIsTtf);
        app.texture->release();
    }
    // Gone with SDL, so nothing plays or draws through a closed library.
    EXPECT_EQ(dynamic_cast<SdlAudio*>(AudioEngine::getBackend()), nullptr);
    EXPECT_EQ(dynamic_cast<SdlTextRasterizer*>(TextRasterizer::getInstance()), nullptr);
}

TEST_F(SdlRunnerTest, TexturesHeldPastTheRunGoWhileTheWindowLives) {
    SdlRunner runner;
    PlatformProbe app;
    ASSERT_EQ(runner.run(&app, options), 0);
    ASSERT_NE(app.texture, nullptr);
    // A use after free here if the runner had let its renderer go with the run.
    app.texture->release();
}

TEST_F(SdlRunnerTest, TheGameIsToldItsWindowBeforeItLaunches) {
    struct Case {
        const char* name;
        int width, height;
        bool fullscreen;
        Size frame;
    };
    const Case cases[] = {
        {"default", 0, 0, false, Size(480.f, 800.f)},
        {"--windowed", 360, 600, false, Size(360.f, 600.f)},
        {"--windowed of another shape", 500, 500, false, Size(500.f, 500.f)},
        // The test display's whole screen.
        {"--fullscreen", 0, 0, true, Size(800.f, 1000.f)},
    };
    for (const Case& c : cases) {
        options.windowWidth = c.width;
        options.windowHeight = c.height;
        options.fullscreen = c.fullscreen;
        options.screenshotAfterSeconds = 0.7f;
        SdlRunner runner;
        WindowProbe app(runner);
        ASSERT_EQ(runner.run(&app, options), 0) << c.name;
        EXPECT_EQ(app.titleAtLaunch, "Quenzel") << c.name;
        EXPECT_EQ(app.frameAtLaunch, c.frame) << c.name;
        EXPECT_EQ(app.frameLater, c.frame) << c.name;
        // The director lets the view go with the run.
        EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr) << c.name;
    }
}

TEST_F(SdlRunnerTest, AWindowResizedByTheUserKeepsTheDesignShape) {
    struct Case {
        int resizeWidth, resizeHeight;
        int keptWidth, keptHeight;
    };
    // From 480 x 800: the side dragged further leads.
    const Case cases[] = {{600, 800, 600, 1000}, {480, 500, 300, 500}};
    for (const Case& c : cases) {
        options.screenshotAfterSeconds = 0.7f;
        SdlRunner runner;
        WindowProbe app(runner, c.resizeWidth, c.resizeHeight);
        ASSERT_EQ(runner.run(&app, options), 0);
        ASSERT_TRUE(app.resized);
        EXPECT_EQ(app.windowWidth, c.keptWidth) << c.resizeWidth << "x" << c.resizeHeight;
        EXPECT_EQ(app.windowHeight, c.keptHeight) << c.resizeWidth << "x" << c.resizeHeight;
        EXPECT_EQ(app.frameLater,
                  Size(static_cast<float>(c.keptWidth), static_cast<float>(c.keptHeight)));
    }
}

}  // namespace
}  // namespace qz
