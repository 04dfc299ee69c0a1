/*
 * Builds the surroundings of a test and takes them down again: SetUp lays search paths, design
 * size, random seed, game state, a sound recorder and a recording host over the temporary store of
 * TempStoreTest, and TearDown drops them before that store goes. A test calls runLayer first,
 * because tap goes through the runner it makes. timesPlayed then reads the recorder, which the
 * audio engine owns.
 */
#include "support/GameWorldTest.h"

#include <utility>

#include "backend/headless/AudioRecorder.h"
#include "core/Math.h"
#include "data/SoundManager.h"
#include "effects/SpawnManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostMethods.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "scene/GameState.h"
#include "support/PlayedEffects.h"

void GameWorldTest::SetUp() {
    TempStoreTest::SetUp();
    // Replaces the single path set by the base class, whose SetUp has to run first because
    // ownFolder builds on dir.
    qz::FileUtils::getInstance()->setSearchPaths(
        {ownFolder(), QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
    qz::Director::getInstance()->setDesignResolutionSize(720, 1200);
    Math::seed(1);
    GameState::reset();
    auto recorder = std::make_unique<qz::AudioRecorder>();
    // Taken before the move; audio is good only until setBackend is called again.
    audio = recorder.get();
    qz::AudioEngine::setBackend(std::move(recorder));
    SoundManager::_effectsOn = true;
    host = RecordingHost::install();
}

void GameWorldTest::TearDown() {
    runner.reset();
    // Cleared on both sides of the deletion, so that whatever the deletion leaves in the pool goes
    // too.
    qz::AutoreleasePool::getInstance()->clear();
    delete SpawnManager::getInstance();
    qz::AutoreleasePool::getInstance()->clear();
    qz::HostMethods::install(nullptr);
    qz::AudioEngine::setBackend(nullptr);
    GameState::reset();
    qz::SpriteFrameCache::getInstance()->removeSpriteFrames();
    qz::TextureCache::getInstance()->removeAllTextures();
    TempStoreTest::TearDown();
}

qz::Layer* GameWorldTest::runLayer() {
    runner = std::make_unique<qz::HeadlessRunner>();
    qz::Layer* layer = qz::Layer::create();
    qz::Scene* scene = qz::Scene::create();
    scene->addChild(layer);
    runner->runScene(scene);
    return layer;
}

void GameWorldTest::tap(const qz::Node* node) {
    const qz::Size size = node->getContentSize();
    runner->tap(node->convertToWorldSpace(qz::Vec2(size.width / 2.f, size.height / 2.f)));
}

int GameWorldTest::timesPlayed(int effect) const {
    int times = 0;
    for (int played : effectsPlayed(*audio)) {
        times += played == effect ? 1 : 0;
    }
    return times;
}
