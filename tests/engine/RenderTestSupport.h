#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/headless/HeadlessRenderer.h"
#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SkeletonAnimationData.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace qz {

inline std::string renderFixture(const std::string& name) {
    return std::string(QZ_TEST_FIXTURE_DIR) + "/render/" + name;
}

// Each test starts with empty texture, frame, font, skeleton, particle and path caches and reads
// what the director's own headless renderer recorded.
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override { dropCaches(); }
    void TearDown() override {
        Director::getInstance()->reset();
        dropCaches();
        if (!_tempDir.empty()) {
            std::filesystem::remove_all(_tempDir);
        }
    }

    static void dropCaches() {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        BMFontConfiguration::purgeCache();
        TextureCache::getInstance()->removeAllTextures();
        SkeletonAnimationData::purgeCache();
        ParticleSystemConfig::purgeCache();
        FileUtils::getInstance()->purgeCachedPaths();
    }

    HeadlessRenderer& recorder() const {
        return *dynamic_cast<HeadlessRenderer*>(Director::getInstance()->getRenderer());
    }

    // Runs `root` in a fresh scene for one frame and returns what that frame drew.
    const HeadlessRenderer& drawFrame(Node* root) {
        Scene* scene = Scene::create();
        scene->addChild(root);
        runner.runScene(scene);
        return recorder();
    }

    // A texture of the given size, owned by the autorelease pool.
    Texture2D* blankTexture(int width, int height) {
        const std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
        Texture2D* texture =
            recorder().createTextureFromPixels("blank", pixels.data(), width, height);
        texture->autorelease();
        return texture;
    }

    // Writes a file into this test's own folder and returns its full path.
    std::string writeTemp(const std::string& name, const std::string& bytes) {
        if (_tempDir.empty()) {
            char pattern[] = "/tmp/qz-render-XXXXXX";
            EXPECT_NE(mkdtemp(pattern), nullptr);
            _tempDir = pattern;
        }
        const std::filesystem::path path = _tempDir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string copyToTemp(const std::string& fixtureName) {
        std::ifstream in(renderFixture(fixtureName), std::ios::binary);
        return writeTemp(fixtureName, std::string(std::istreambuf_iterator<char>(in), {}));
    }

    HeadlessRunner runner;

  private:
    std::filesystem::path _tempDir;
};

}  // namespace qz
