/*
 * Loads the game's effect resources from disk to show that the names used in code match the files.
 * The fixture points the FileUtils search paths at the resource and asset folders, and the tests
 * then go through animation files, particle files and skeletons. Nothing is drawn: a check passes
 * when the loader returns an object of the right kind or accepts an animation name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Org/QCoreLayer.h"
#include "core/CandyColours.h"
#include "effects/EffectTables.h"
#include "effects/MyCCBIHelper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/SkeletonAnimation.h"

namespace qz {
namespace {

// The game's resource folders, as the start-up sequence searches them.
class EffectContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // FileUtils is shared by the whole process, so its paths are kept here and put back by
        // TearDown.
        _saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(
            {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
    }
    void TearDown() override {
        // Releases the objects the loaders left in the pool, so they do not pile up across tests.
        AutoreleasePool::getInstance()->clear();
        FileUtils::getInstance()->setSearchPaths(_saved);
    }

  private:
    std::vector<std::string> _saved;
};

// The effect table's animation files; its other entries are sprite frames.
std::vector<std::string> animationFiles() {
    std::vector<std::string> names;
    for (int effect = kFirstEffect; effect <= kLastEffect; ++effect) {
        const std::string name = szEffectFiles[effect];
        // The length test comes first because size() - 5 would wrap round on a shorter name and
        // make compare throw.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".ccbi") == 0) {
            names.push_back(name);
        }
    }
    return names;
}

TEST_F(EffectContentTest, EveryAnimationFileOfTheEffectTableLoadsAsAQCoreLayer) {
    const std::vector<std::string> names = animationFiles();
    // The exact count keeps the loop from passing on an empty or shortened list; adding an
    // animation file to the table means changing it.
    EXPECT_EQ(names.size(), 50u);
    for (const std::string& name : names) {
        // The cast gives null both when loading fails and when the root is of another type, so one
        // check covers both.
        EXPECT_NE(dynamic_cast<QCoreLayer*>(MyCCBIHelper::loadCCBI(name.c_str())), nullptr) << name;
    }
}

TEST_F(EffectContentTest, EveryParticleFileLoads) {
    for (const char* name : {"res/effect/candy/putongposui1.plist", "res/effect/giftstar.plist",
                             "res/particle/Tail_particle.plist", "res/particle/daojishi.plist",
                             "res/Animation/luoye.plist"}) {
        EXPECT_NE(ParticleSystemQuad::create(name), nullptr) << name;
    }
}

// The base path has no extension; the test adds .json and .atlas to it, so both files must share
// one name.
struct SkeletonContent {
    const char* base;
    std::vector<const char*> animations;
};

// The member pointer picks which name to collect from each colour, so one function serves both the
// line and the general effects.
std::vector<const char*> colourAnimations(const char* CandyColour::*name) {
    std::vector<const char*> names;
    for (const CandyColour& colour : kCandyColours) {
        names.push_back(colour.*name);
    }
    return names;
}

TEST_F(EffectContentTest, EverySkeletonLoadsWithTheAnimationsTheGamePlays) {
    const SkeletonContent skeletons[] = {
        {"res/effect/candy/hengxiao", colourAnimations(&CandyColour::lineEffect)},
        {"res/effect/candy/putongposui", colourAnimations(&CandyColour::generalEffect)},
        {"res/effect/jiugongge", {"jiugongge"}},
        {"res/effect/wuxiao", {"wuxiao"}},
        {"res/Animation/liwu", {"liwu"}},
        {"res/Animation/skeleton", {"start"}},
    };
    for (const SkeletonContent& s : skeletons) {
        const std::string base = s.base;
        SkeletonAnimation* skeleton =
            SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
        // A skeleton that fails to load ends the test, since it would be used next; a refused
        // animation is reported and the loop goes on.
        ASSERT_NE(skeleton, nullptr) << base;
        for (const char* animation : s.animations) {
            EXPECT_TRUE(skeleton->setAnimation(0, animation, false)) << base << " " << animation;
        }
    }
}

}  // namespace
}  // namespace qz
