/*
 * Shared ground for board tests: SetUp builds a repeatable world on top of RenderFixture, and
 * TearDown takes it apart in the opposite direction, ending with the base class. Tests reach the
 * candy factory through `spawn` and the recorded sound through `audio`, and use the helpers to
 * count pooled candies, played effects and sprites showing a given frame. The static play counters
 * are reset on both sides, so neither an earlier nor a later test sees them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "board/CandySprite.h"
#include "board/ChocolateCandySprite.h"
#include "board/PigCandySprite.h"
#include "core/Math.h"
#include "data/SoundManager.h"
#include "effects/MyCCBIHelper.h"
#include "effects/SpawnManager.h"
#include "engine/RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "scene/GameState.h"
#include "support/PlayedEffects.h"

namespace qz {

// The game's resources and sheets as at start-up, a seeded generator, a fresh factory, play
// flags of a level just begun and recorded sound for every test; whatever a test leaves in the
// pools is released with the factory.
class BoardFixture : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Kept before they are replaced, so that TearDown can put them back for tests outside this
        // fixture.
        _saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(
            {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
        MyCCBIHelper::loadPlistFiles();
        Math::seed(1);
        spawn = SpawnManager::getInstance();
        resetPlayState();
        auto recorder = std::make_unique<AudioRecorder>();
        // The engine takes the recorder over in the next line; this plain pointer is only for
        // reading and must not be used once TearDown replaces the backend.
        audio = recorder.get();
        AudioEngine::setBackend(std::move(recorder));
        SoundManager::_effectsOn = true;
    }
    void TearDown() override {
        // A running scene gives its board back before the factory goes.
        Director::getInstance()->reset();
        // Drained while the factory still exists, because sprites let go here return to its pools;
        // the second drain takes what deleting the factory leaves behind.
        AutoreleasePool::getInstance()->clear();
        delete SpawnManager::getInstance();
        AutoreleasePool::getInstance()->clear();
        AudioEngine::setBackend(nullptr);
        resetPlayState();
        FileUtils::getInstance()->setSearchPaths(_saved);
        RenderFixture::TearDown();
    }

    static void resetPlayState() {
        GameState::reset();
        ChocolateCandySprite::_burstCount = 0;
        PigCandySprite::_burstCount = 0;
    }

    // The leading :: picks the free function; without it the name would find this method.
    std::vector<int> effectsPlayed() const { return ::effectsPlayed(*audio); }
    int timesPlayed(int effect) const {
        const std::vector<int> played = effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), effect));
    }

    int pooledCandies() const {
        int total = 0;
        for (int pool = 0; pool < SpawnManager::kCandyPoolCount; ++pool) {
            total += spawn->getCandyPool(pool)->count;
        }
        return total;
    }

    static bool shows(const Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const Sprite*>(node);
        // A sprite without a frame is ruled out first, or it would match a name for which the
        // lookup gives null.
        return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
               sprite->getSpriteFrame() ==
                   SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    // Looks at direct children only, not at their descendants.
    static int countShowing(const Node* parent, const std::string& frame) {
        int count = 0;
        for (const Node* child : parent->getChildren()) {
            count += shows(child, frame) ? 1 : 0;
        }
        return count;
    }

    SpawnManager* spawn = nullptr;
    AudioRecorder* audio = nullptr;

  private:
    std::vector<std::string> _saved;
};

}  // namespace qz
