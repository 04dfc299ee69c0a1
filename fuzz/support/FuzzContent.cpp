#include "FuzzContent.h"

#include <cstdint>
#include <vector>

#include "FuzzScratch.h"
#include "backend/headless/HeadlessRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SkeletonAnimationData.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "harness/SimEnvironment.h"

void prepareGameContent() {
    prepareSimEnvironment(
        {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
    qz::Director::getInstance()->setFramesSeen(true);
}

// Sprite frames and textures stay cached here, so content shared by many inputs need not be loaded
// again; forgetAllContent() drops those too.
void forgetInputContent() {
    qz::Director::getInstance()->reset();
    qz::AutoreleasePool::getInstance()->clear();
    qz::BMFontConfiguration::purgeCache();
    qz::SkeletonAnimationData::purgeCache();
    qz::ParticleSystemConfig::purgeCache();
    qz::FileUtils::getInstance()->purgeCachedPaths();
}

void forgetAllContent() {
    forgetInputContent();
    qz::SpriteFrameCache::getInstance()->removeSpriteFrames();
    qz::TextureCache::getInstance()->removeAllTextures();
}

void playFrames(qz::Node* root, int frames) {
    // The runner starts by emptying the autorelease pool, which holds root.
    root->retain();
    qz::HeadlessRunner runner;
    qz::Scene* scene = qz::Scene::create();
    scene->addChild(root);
    // The scene now holds root, so the extra reference is given back.
    root->release();
    runner.runScene(scene);
    runner.step(frames);
}

std::string writeScratchPicture(const std::string& name, int width, int height) {
    // The signature is followed by the header chunk's length, 13: two sizes of 4 bytes and the 5
    // bytes added last.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (const int side : {width, height}) {
        for (const int shift : {24, 16, 8, 0}) {
            // PNG stores numbers with the high byte first, so 1024 becomes 0, 0, 4, 0.
            png.push_back(static_cast<uint8_t>(static_cast<uint32_t>(side) >> shift));
        }
    }
    // Bit depth 8, RGBA, then the compression, filter and interlace methods.
    png.insert(png.end(), {8, 6, 0, 0, 0});
    return writeScratchFile(name, png.data(), png.size());
}
