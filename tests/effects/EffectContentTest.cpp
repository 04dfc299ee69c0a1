#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Org/QCoreLayer.h"
#include "base/AutoreleasePool.h"
#include "effects/MyCCBIHelper.h"
#include "platform/FileUtils.h"
#include "scene/ParticleSystemQuad.h"
#include "scene/SkeletonAnimation.h"

namespace qz {
namespace {

// The game's resource folders, as the start-up sequence searches them.
class EffectContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(
            {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
    }
    void TearDown() override {
        AutoreleasePool::getInstance()->clear();
        FileUtils::getInstance()->setSearchPaths(_saved);
    }

  private:
    std::vector<std::string> _saved;
};

std::vector<std::string> animationFiles() {
    std::vector<std::string> names;
    for (const char* kind :
         {"efx_die_Candy_1_%d.ccbi", "efx_die_Candy_13_%d.ccbi", "efx_Merge_Candy_2_%d.ccbi",
          "efx_Merge_Candy_3_%d.ccbi", "efx_Merge_Candy_5_%d.ccbi"}) {
        for (int colour = 1; colour <= 6; ++colour) {
            char name[64];
            std::snprintf(name, sizeof name, kind, colour);
            names.emplace_back(name);
        }
    }
    for (const char* name : {"efxCrush_S_H.ccbi",
                             "efxCrush_S_V.ccbi",
                             "efxCrush_S_Bomb.ccbi",
                             "efxCrush_S_Cross.ccbi",
                             "efxCrush_L_Cross_Hor.ccbi",
                             "efxCrush_L_Cross_Ver.ccbi",
                             "efxCrush_L_Bomb.ccbi",
                             "efx_die_Paper_1.ccbi",
                             "efx_die_Paper_2.ccbi",
                             "efx_die_Lock.ccbi",
                             "efx_die_Candy_25.ccbi",
                             "efx_die_Candy_7.ccbi",
                             "efx_die_Candy_26.ccbi",
                             "efx_Merge_Candy_6_0.ccbi",
                             "efxChange.ccbi",
                             "efxBoost_5.ccbi",
                             "efxBoost_6.ccbi",
                             "efxBoost_7.ccbi",
                             "efxBoost_9.ccbi",
                             "efxBoost_8.ccbi"}) {
        names.emplace_back(name);
    }
    return names;
}

TEST_F(EffectContentTest, EveryAnimationFileOfTheEffectTableLoadsAsAQCoreLayer) {
    const std::vector<std::string> names = animationFiles();
    EXPECT_EQ(names.size(), 50u);
    for (const std::string& name : names) {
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

struct SkeletonContent {
    const char* base;
    std::vector<const char*> animations;
};

TEST_F(EffectContentTest, EverySkeletonLoadsWithTheAnimationsTheGamePlays) {
    const SkeletonContent skeletons[] = {
        {"res/effect/candy/hengxiao", {"bai", "hong", "huang", "lan", "lv", "zi", "cheng"}},
        {"res/effect/candy/putongposui",
         {"bai", "g_hong", "g_huang", "g_lan", "g_lv", "g_zi", "g_cheng"}},
        {"res/effect/jiugongge", {"jiugongge"}},
        {"res/effect/wuxiao", {"wuxiao"}},
        {"res/Animation/liwu", {"liwu"}},
        {"res/Animation/skeleton", {"start"}},
    };
    for (const SkeletonContent& s : skeletons) {
        const std::string base = s.base;
        SkeletonAnimation* skeleton =
            SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
        ASSERT_NE(skeleton, nullptr) << base;
        for (const char* animation : s.animations) {
            EXPECT_TRUE(skeleton->setAnimation(0, animation, false)) << base << " " << animation;
        }
    }
}

}  // namespace
}  // namespace qz
