#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "backend/sdl/SdlRunOptions.h"
#include "backend/sdl/SdlRunner.h"
#include "core/Application.h"
#include "core/Director.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "scene/Scene.h"

namespace qz {
namespace {

// Keeps a texture of its own past the run, as the game's pools of sprites do.
class TextureHolder : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->runWithScene(Scene::create());
        const uint8_t white[4] = {255, 255, 255, 255};
        texture =
            Director::getInstance()->getRenderer()->createTextureFromPixels("held", white, 1, 1);
        return texture != nullptr;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    Texture2D* texture = nullptr;
};

TEST(SdlRunnerTest, TexturesHeldPastTheRunGoWhileTheWindowLives) {
    SdlRunOptions options;
    options.screenshotPath = ::testing::TempDir() + "runner_test.png";
    SdlRunner runner;
    TextureHolder app;
    ASSERT_EQ(runner.run(&app, options), 0);
    EXPECT_EQ(runner.getWindowTitle(), "Quenzel");
    ASSERT_NE(app.texture, nullptr);
    app.texture->release();
    std::remove(options.screenshotPath.c_str());
}

}  // namespace
}  // namespace qz
