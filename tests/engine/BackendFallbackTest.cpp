/*
 * Runs the engine with no renderer, text rasterizer or audio backend, and then again after the
 * headless backend is installed. The fixture clears the process-wide fallbacks before each test
 * and restores them afterwards. Both tests use the same picture and text, so the second shows that
 * the empty results of the first come from the absent backend and not from bad input.
 */
#include "RenderTestSupport.h"

#include <memory>

#include "backend/headless/HeadlessBackend.h"
#include "engine/platform/AudioEngine.h"
#include "engine/renderer/TextRasterizer.h"
#include "engine/scene/Sprite.h"

namespace qz {
namespace {

// A program that installs no backend at all: frames run, nothing is drawn, sounded or measured.
class NoBackendTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Director::getInstance()->setFallbackRenderer(nullptr);
        TextRasterizer::setFallback(nullptr);
        AudioEngine::setFallbackBackend(nullptr);
        // With the fallback already cleared, removing the installed backend leaves nothing to take
        // its place.
        AudioEngine::setBackend(nullptr);
    }
    void TearDown() override {
        // The fallbacks outlive the test, so without this later tests in the same process would
        // run without them.
        HeadlessBackend::install();
        AudioEngine::setBackend(nullptr);
        RenderFixture::TearDown();
    }
};

TEST_F(NoBackendTest, FramesRunWithoutDrawingSoundOrText) {
    EXPECT_EQ(Director::getInstance()->getRenderer(), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage(renderFixture("sheet.png")), nullptr);
    Scene* scene = Scene::create();
    scene->addChild(Sprite::create(renderFixture("sheet.png")));
    Director::getInstance()->runWithScene(scene);
    const unsigned frames = Director::getInstance()->getTotalFrames();
    Director::getInstance()->mainLoop(1.f / 60.f);
    // The frame counter advances even though there is no renderer to draw with.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames + 1);
    EXPECT_EQ(AudioEngine::playEffect(renderFixture("sheet.png")), AudioEngine::kInvalidAudioId);
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    EXPECT_EQ(TextRasterizer::getInstance()->measure("", 30, "Level 7"), Size());
}

TEST_F(NoBackendTest, InstallingTheHeadlessBackendPutsItsRecorderUnderTheDirector) {
    HeadlessBackend::install();
    EXPECT_NE(dynamic_cast<HeadlessRenderer*>(Director::getInstance()->getRenderer()), nullptr);
    EXPECT_NE(TextureCache::getInstance()->addImage(renderFixture("sheet.png")), nullptr);
    EXPECT_GT(TextRasterizer::getInstance()->measure("", 30, "Level 7").width, 0.f);
}

}  // namespace
}  // namespace qz
