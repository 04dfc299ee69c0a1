#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlRunOptions.h"
#include "backend/sdl/SdlRunner.h"
#include "backend/sdl/SdlTextRasterizer.h"
#include "core/Application.h"
#include "core/Director.h"
#include "platform/AudioEngine.h"
#include "renderer/Renderer.h"
#include "renderer/TextRasterizer.h"
#include "renderer/Texture2D.h"
#include "scene/Scene.h"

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

class SdlRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override { options.screenshotPath = ::testing::TempDir() + "runner_test.png"; }
    void TearDown() override { std::remove(options.screenshotPath.c_str()); }

    SdlRunOptions options;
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

}  // namespace
}  // namespace qz
