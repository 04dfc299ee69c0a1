/*
 * Exercises the manager that makes effect nodes and recycles some of them through numbered pools.
 * A pooled node carries its effect number in its user data, and that number leads it back to its
 * pool on return; score labels have a pool of their own. Explosion, booster and conversion effects
 * carry no number and stay outside the pools. Pool tests follow counts and references through
 * spawn, return and clear, while table-driven tests compare skeletons with expected parts. Search
 * paths, sheets and the manager are shared global state, so the fixture sets them up and undoes
 * them around each test.
 */
#include "effects/SpawnManager.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Org/QCoreLayer.h"
#include "core/Math.h"
#include "effects/MyCCBIHelper.h"
#include "engine/RenderTestSupport.h"
#include "engine/actions/FadeOut.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"

namespace qz {
namespace {

// The game's resources and sheets, as at start-up, and a fresh manager for every test. Every
// pooled object a test takes goes back, so the manager's deletion frees it.
class SpawnManagerTest : public RenderFixture {
  protected:
    // The search paths are set before the sheets are loaded, so that the sheets are found in the
    // game's folders. The old paths are kept to be put back for later suites.
    void SetUp() override {
        RenderFixture::SetUp();
        _saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(
            {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
        MyCCBIHelper::loadPlistFiles();
        spawn = SpawnManager::getInstance();
    }
    // The manager goes first and gives up its pools' references; emptying the autorelease pool
    // then drops the temporary ones. getInstance() names the current manager even if a test has
    // replaced the first.
    void TearDown() override {
        delete SpawnManager::getInstance();
        AutoreleasePool::getInstance()->clear();
        FileUtils::getInstance()->setSearchPaths(_saved);
        RenderFixture::TearDown();
    }

    // Dereferences the lookup, so the number must lie in 0 to kEffectPoolCount - 1; at
    // kEffectPoolCount getEffectPool() gives null.
    const List<Node*>& pool(int effect) const { return *spawn->getEffectPool(effect); }
    int pooledEffects() const {
        int total = 0;
        for (int n = 0; n < kEffectPoolCount; ++n) {
            total += pool(n).count;
        }
        return total;
    }
    // The user data holds the effect number itself, cast to a pointer, and not an address, so it
    // must not be followed. A node without a number reads as 0.
    static intptr_t numberOf(const Node* node) {
        return reinterpret_cast<intptr_t>(node->getUserData());
    }

    SpawnManager* spawn = nullptr;

  private:
    std::vector<std::string> _saved;
};

TEST_F(SpawnManagerTest, NumbersOutsideTheTableGiveNothingAndTouchNoPool) {
    // The first and the last pool get one node each beforehand, so a bad number that spilled into
    // a neighbouring pool would change the counts.
    spawn->returnEffect(spawn->spawnEffect(kFirstEffect));
    spawn->returnEffect(spawn->spawnEffect(kLastEffect));
    // 0 is refused as well, although slot 0 exists among the pools and pooledEffects() counts it.
    for (int n : {0, kEffectPoolCount, -1}) {
        EXPECT_EQ(spawn->spawnEffect(n), nullptr) << n;
        EXPECT_EQ(spawn->createEffect(n, true), nullptr) << n;
    }
    EXPECT_EQ(pool(kFirstEffect).count, 1);
    EXPECT_EQ(pool(kLastEffect).count, 1);
    EXPECT_EQ(pooledEffects(), 2);
    EXPECT_EQ(spawn->getEffectPool(kEffectPoolCount), nullptr);
}

TEST_F(SpawnManagerTest, NodesWithoutAnEffectNumberAreNotPooled) {
    Node* outside = Node::create();
    outside->setUserData(reinterpret_cast<void*>(intptr_t{kEffectPoolCount}));
    // Four ways to have no usable number: no node, no user data, a number one past the last pool,
    // and an effect made with false as its second argument.
    for (Node* node : {static_cast<Node*>(nullptr), Node::create(), outside,
                       spawn->createEffect(kEffectLightning, false)}) {
        spawn->returnEffect(node);
    }
    EXPECT_EQ(pooledEffects(), 0);
}

TEST_F(SpawnManagerTest, EveryEffectNumberBuildsItsPicture) {
    for (int n = kFirstEffect; n <= kLastEffect; ++n) {
        Node* node = spawn->createEffect(n, false);
        const std::string name = szEffectFiles[n];
        // The file name decides the expected class: a layout gives a QCoreLayer, anything else
        // names a sprite frame. The length is tested first because size() - 5 would wrap around
        // for a shorter name and substr() would throw.
        if (name.size() > 5 && name.substr(name.size() - 5) == ".ccbi") {
            EXPECT_NE(dynamic_cast<QCoreLayer*>(node), nullptr) << n << " " << name;
        } else {
            auto* sprite = dynamic_cast<Sprite*>(node);
            ASSERT_NE(sprite, nullptr) << n << " " << name;
            EXPECT_EQ(sprite->getSpriteFrame(),
                      SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
                << n;
        }
    }
}

TEST_F(SpawnManagerTest, PoolsHandOutTheLastReturnedFirstAndGrowBySixteen) {
    const int effect = kEffectCandyBoostBase + 1;
    std::vector<Node*> made;
    // The bound is inclusive, so kPoolCapacity + 1 nodes are made. With the pool empty each spawn
    // builds a new node, and the storage need not grow until the last of them comes back.
    for (int i = 0; i <= SpawnManager::kPoolCapacity; ++i) {
        made.push_back(spawn->spawnEffect(effect));
    }
    EXPECT_EQ(pool(effect).capacity, SpawnManager::kPoolCapacity);
    for (Node* node : made) {
        EXPECT_EQ(numberOf(node), effect);
        spawn->returnEffect(node);
    }
    EXPECT_EQ(pool(effect).count, SpawnManager::kPoolCapacity + 1);
    EXPECT_EQ(pool(effect).capacity, SpawnManager::kPoolCapacity + SpawnManager::kPoolGrowth);
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        EXPECT_EQ(spawn->spawnEffect(effect), *it);
    }
    for (Node* node : made) {
        spawn->returnEffect(node);
    }
}

TEST_F(SpawnManagerTest, AnEffectGivenBackTwiceIsHandedOutTwiceAndReleasedOnce) {
    Node* node = spawn->spawnEffect(kEffectLightning);
    ASSERT_NE(node, nullptr);
    node->retain();
    AutoreleasePool::getInstance()->clear();
    spawn->returnEffect(node);
    // Stores the same pointer again, so the pool has two entries for one node but a single
    // reference. Clearing must release per node and not per entry; two releases would also take
    // the test's reference and leave it with a dangling pointer.
    spawn->returnEffect(node);
    EXPECT_EQ(pool(kEffectLightning).count, 2);
    EXPECT_EQ(spawn->spawnEffect(kEffectLightning), node);
    EXPECT_EQ(spawn->spawnEffect(kEffectLightning), node);
    spawn->returnEffect(node);
    spawn->returnEffect(node);
    spawn->clear();
    EXPECT_EQ(pool(kEffectLightning).count, 0);
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->release();
}

// The pool's reference lasts from making to clearing; a parent's comes and goes.
TEST_F(SpawnManagerTest, ClearingAndDeletingReleaseThePoolsReferences) {
    for (bool deleting : {false, true}) {
        std::vector<Node*> held = {spawn->spawnFiveExplosionEffect(true),
                                   spawn->spawnFiveExplosionEffect(false),
                                   spawn->spawnScoreLabel(10)};
        for (Node* node : held) {
            ASSERT_NE(node, nullptr);
            node->retain();
        }
        AutoreleasePool::getInstance()->clear();
        Node* parent = Node::create();
        parent->retain();
        for (Node* node : held) {
            parent->addChild(node);
            // Three owners: the test, the pool, which keeps its reference while the node is out,
            // and the parent.
            EXPECT_EQ(node->getReferenceCount(), 3u);
        }
        parent->removeAllChildrenWithCleanup(true);
        parent->release();
        spawn->returnEffect(held[0]);
        spawn->returnEffect(held[1]);
        spawn->returnScoreLabel(static_cast<Label*>(held[2]));
        if (deleting) {
            delete spawn;
            // The old pointer is dangling now. The emptiness checks below read this new manager,
            // so for a deletion it is the reference count of 1 that shows the old pools let go.
            spawn = SpawnManager::getInstance();
        } else {
            spawn->clear();
        }
        EXPECT_EQ(pooledEffects(), 0) << deleting;
        EXPECT_TRUE(spawn->getScoreLabelPool().isEmpty()) << deleting;
        for (Node* node : held) {
            EXPECT_EQ(node->getReferenceCount(), 1u) << deleting;
            node->release();
        }
    }
}

TEST_F(SpawnManagerTest, AScoreLabelTakenAfterFadingIsOpaqueAndShowsTheNewScore) {
    Label* label = spawn->spawnScoreLabel(120);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "120");
    EXPECT_EQ(label->getBMFontFilePath(), "res/fonts/fnt_commen.fnt");
    EXPECT_EQ(label->getTextAlignment(), TextHAlignment::CENTER);
    EXPECT_FLOAT_EQ(label->getScale(), 0.33f);
    drawFrame(label);
    // The fade takes 0.5 s and the run 0.6 s, so the label is returned with opacity 0 and must be
    // opaque again once it is handed out.
    label->runAction(FadeOut::create(0.5f));
    runner.runFor(0.6f);
    EXPECT_EQ(label->getOpacity(), 0);
    label->removeFromParentAndCleanup(true);
    spawn->returnScoreLabel(label);

    Label* again = spawn->spawnScoreLabel(75);
    EXPECT_EQ(again, label);
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_EQ(again->getString(), "75");
    // The one returned label is out again, so the pool is empty and another has to be built.
    Label* other = spawn->spawnScoreLabel(5);
    EXPECT_NE(other, label);
    spawn->returnScoreLabel(other);
    spawn->returnScoreLabel(again);
}

TEST_F(SpawnManagerTest, FiveExplosionAndCandyBoostEffectsComeFromTheirPools) {
    std::vector<Node*> taken;
    Node* burst = spawn->spawnFiveExplosionEffect(true);
    EXPECT_NE(dynamic_cast<QCoreLayer*>(burst), nullptr);
    EXPECT_EQ(numberOf(burst), kEffectFiveBurst);
    taken.push_back(burst);
    auto* lightning = dynamic_cast<Sprite*>(spawn->spawnFiveExplosionEffect(false));
    ASSERT_NE(lightning, nullptr);
    EXPECT_EQ(lightning->getSpriteFrame(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("efx_lightning6.png"));
    taken.push_back(lightning);
    for (int colour = kCandyColorFirst; colour <= kCandyColorLast; ++colour) {
        auto* candy = dynamic_cast<Sprite*>(spawn->spawnCandyBoostEffect(colour));
        ASSERT_NE(candy, nullptr) << colour;
        EXPECT_EQ(candy->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                               "candy_1_" + std::to_string(colour) + ".png"))
            << colour;
        EXPECT_FLOAT_EQ(candy->getScale(), 0.35f);
        taken.push_back(candy);
    }
    for (unsigned seed : {1u, 2u, 3u}) {
        // The manager's choice is predicted by drawing once from the seed and then seeding again
        // with the same value. Colour 0 asks for a random candy, so this holds only while
        // spawnCandyBoostEffect(0) makes exactly this draw first.
        Math::seed(seed);
        const int colour = Math::random(kCandyColorCount) + kCandyColorFirst;
        Math::seed(seed);
        Node* candy = spawn->spawnCandyBoostEffect(0);
        ASSERT_NE(candy, nullptr);
        EXPECT_EQ(numberOf(candy), kEffectCandyBoostBase + colour) << seed;
        taken.push_back(candy);
    }
    // Neighbouring numbers are boost animations, not candies.
    EXPECT_EQ(spawn->spawnCandyBoostEffect(-1), nullptr);
    EXPECT_EQ(spawn->spawnCandyBoostEffect(7), nullptr);
    for (Node* node : taken) {
        spawn->returnEffect(node);
    }
}

// One skeletal effect: its playing animation ("" for none), rotation and place in its holder.
struct Part {
    const char* animation;
    float rotation = 0.f;
    Vec2 position = Vec2::ZERO;
    bool particles = false;
};

struct Expected {
    // A plain node holding the parts, or the one part itself.
    bool holder = false;
    // Empty means that no node is expected at all, whatever the holder flag says.
    std::vector<Part> parts;
};

// A failed ASSERT_NE leaves just this helper, so the caller goes on with its next part or case;
// the text in what tells them apart.
void expectPart(Node* node, const Part& part, const std::string& what) {
    auto* skeleton = dynamic_cast<SkeletonAnimation*>(node);
    ASSERT_NE(skeleton, nullptr) << what;
    EXPECT_EQ(skeleton->getCurrentAnimationName(), part.animation) << what;
    EXPECT_FLOAT_EQ(skeleton->getRotation(), part.rotation) << what;
    EXPECT_EQ(skeleton->getPosition(), part.position) << what;
    int particles = 0;
    for (Node* child : skeleton->getChildren()) {
        if (auto* system = dynamic_cast<ParticleSystemQuad*>(child)) {
            ++particles;
            EXPECT_EQ(system->getLocalZOrder(), -1) << what;
            EXPECT_EQ(system->getPosition(), Vec2::ZERO) << what;
            EXPECT_TRUE(system->isAutoRemoveOnFinish()) << what;
        }
    }
    EXPECT_EQ(particles, part.particles ? 1 : 0) << what;
}

// Tries the three shapes in turn: no node, a single skeleton, or a plain node with one skeleton
// child per part.
void expectEffect(Node* node, const Expected& expected, const std::string& what) {
    if (expected.parts.empty()) {
        EXPECT_EQ(node, nullptr) << what;
        return;
    }
    ASSERT_NE(node, nullptr) << what;
    // Without an effect number returnEffect() ignores the node, so these effects do not enter a
    // pool.
    EXPECT_EQ(node->getUserData(), nullptr) << what;
    if (!expected.holder) {
        expectPart(node, expected.parts[0], what);
        return;
    }
    EXPECT_EQ(dynamic_cast<SkeletonAnimation*>(node), nullptr) << what;
    // A fatal check, since the loop below indexes the children by the expected count. Parts are
    // compared in child order, so the tables must list them in that order.
    ASSERT_EQ(node->getChildrenCount(), static_cast<int>(expected.parts.size())) << what;
    for (size_t i = 0; i < expected.parts.size(); ++i) {
        expectPart(node->getChildren()[i], expected.parts[i], what + " part " + std::to_string(i));
    }
}

Expected one(Part part) {
    return {false, {part}};
}
Expected holderOf(std::vector<Part> parts) {
    return {true, std::move(parts)};
}
const Expected kNothing{};

struct ExplosionCase {
    ExplosionAnimType type;
    int id;
    Expected expected;
};

TEST_F(SpawnManagerTest, TheExplosionEffectFitsTheCandyAndTheExplosion) {
    using T = ExplosionAnimType;
    // A 3 by 3 grid with 80 between neighbours, listed column by column from x = -80 with y
    // rising, because the order of the children is compared too.
    const std::vector<Part> bombs = {
        {"jiugongge", 0, {-80, -80}}, {"jiugongge", 0, {-80, 0}}, {"jiugongge", 0, {-80, 80}},
        {"jiugongge", 0, {0, -80}},   {"jiugongge", 0, {0, 0}},   {"jiugongge", 0, {0, 80}},
        {"jiugongge", 0, {80, -80}},  {"jiugongge", 0, {80, 0}},  {"jiugongge", 0, {80, 80}}};
    // With the Default type the tens digit picks the form and the ones digit the colour: 13 is an
    // unturned line, 26 one turned by 90 degrees, 34 the "jiugongge" animation, and 5, 41, 52 and
    // 66 are bursts with particles. In the seventies 71 gives nothing, while 72 and 76 take their
    // colour from the ones digit again. ColorBurst gives 3 and 13 the same burst, so a tens digit
    // of 1 makes no difference there, but 54 gives nothing.
    const ExplosionCase cases[] = {
        {T::Default, 71, kNothing},
        {T::Default, 13, one({"lan"})},
        {T::Default, 26, one({"cheng", 90})},
        {T::Default, 34, one({"jiugongge"})},
        {T::Default, 5, one({"g_zi", 0, {}, true})},
        {T::Default, 41, one({"g_hong", 0, {}, true})},
        {T::Default, 52, one({"g_huang", 0, {}, true})},
        {T::Default, 66, one({"g_cheng", 0, {}, true})},
        {T::Default, 72, one({"g_huang", 0, {}, true})},
        {T::Default, 76, one({"g_cheng", 0, {}, true})},
        // No colour name: the burst of particles alone.
        {T::Default, 77, one({"", 0, {}, true})},
        {T::Default, 78, one({"", 0, {}, true})},
        {T::Default, 0, kNothing},
        {T::Default, 10, kNothing},
        {T::Default, 79, kNothing},
        {T::Default, 87, kNothing},
        {T::ColorBurst, 3, one({"g_lan", 0, {}, true})},
        {T::ColorBurst, 13, one({"g_lan", 0, {}, true})},
        {T::ColorBurst, 54, kNothing},
        {T::ColorBurst, 71, kNothing},
        {T::ColorBurst, 72, kNothing},
        {T::RowLine, 13, kNothing},
        {T::ColumnLine, 13, kNothing},
        {T::Bomb, 13, kNothing},
        {T::NoEffect, 13, kNothing},
        {static_cast<T>(42), 13, kNothing},
        // The ones digit names the colour: 3 is blue, 2 yellow.
        {T::RowAndColumn, 13, holderOf({{"lan"}, {"lan", 90}})},
        {T::RowAndColumn, 12, holderOf({{"huang"}, {"huang", 90}})},
        {T::ThreeRows, 21,
         holderOf({{"hong", 0, {0, -80}}, {"hong", 0, {0, 0}}, {"hong", 0, {0, 80}}})},
        {T::ThreeColumns, 14,
         holderOf({{"lv", 90, {-80, 0}}, {"lv", 90, {0, 0}}, {"lv", 90, {80, 0}}})},
        {T::BigBomb, 35, holderOf(bombs)},
    };
    for (const ExplosionCase& c : cases) {
        expectEffect(
            spawn->spawnCandyExplosionEffect(c.type, c.id), c.expected,
            "type " + std::to_string(static_cast<int>(c.type)) + " id " + std::to_string(c.id));
    }
}

TEST_F(SpawnManagerTest, BoostersShowRedLinesOrABomb) {
    // No candy id is passed here to take a colour from, so the lines have a fixed one: "hong", the
    // name that the explosion table gives for a ones digit of 1.
    const std::pair<BoosterType, Expected> cases[] = {
        {BoosterType::RowClear, one({"hong"})},
        {BoosterType::ColumnClear, one({"hong", 90})},
        {BoosterType::CrossClear, holderOf({{"hong"}, {"hong", 90}})},
        {BoosterType::AreaClear, one({"jiugongge"})},
        {BoosterType::ColorClear, kNothing},
        {BoosterType::NoBooster, kNothing},
    };
    for (const auto& [booster, expected] : cases) {
        expectEffect(spawn->spawnBoosterUseEffect(booster), expected,
                     "booster " + std::to_string(static_cast<int>(booster)));
    }
}

TEST_F(SpawnManagerTest, OnlyAConversionIntoAColourBombHasAnEffect) {
    const std::pair<ConvertTo, Expected> cases[] = {
        {ConvertTo::ColorBomb, one({"wuxiao"})}, {ConvertTo::RowStripe, kNothing},
        {ConvertTo::ColumnStripe, kNothing},     {ConvertTo::AreaBomb, kNothing},
        {ConvertTo::Nothing, kNothing},
    };
    for (const auto& [convertTo, expected] : cases) {
        expectEffect(spawn->spawnCandyConversionEffect(convertTo, 3), expected,
                     "conversion " + std::to_string(static_cast<int>(convertTo)));
    }
}

TEST_F(SpawnManagerTest, ASkeletalEffectDropsItsPicturesWhenItsAnimationCompletes) {
    Node* line = spawn->spawnHorizontalEffect(13);
    Node* general = spawn->spawnGeneralEffect(5);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(general, nullptr);
    Node* root = Node::create();
    root->addChild(line);
    root->addChild(general);
    drawFrame(root);
    // Both animations are still running at 0.3 s and over by 0.6 s. The burst needs more than one
    // child at first, since it holds a particle system beside its pictures.
    runner.runFor(0.3f);
    EXPECT_GT(line->getChildrenCount(), 0);
    EXPECT_GT(general->getChildrenCount(), 1);
    runner.runFor(0.3f);
    EXPECT_EQ(line->getChildrenCount(), 0);
    EXPECT_EQ(general->getChildrenCount(), 0);
    // The emptied node stays in its parent; taking it out is left to whoever added it.
    EXPECT_EQ(line->getParent(), root);
}

TEST_F(SpawnManagerTest, ALayoutEffectPlaysOnceAndThenEmpties) {
    Node* node = spawn->spawnCSNode("res/TimeBomb.csb");
    ASSERT_NE(node, nullptr);
    const int children = node->getChildrenCount();
    EXPECT_GT(children, 0);
    drawFrame(node);
    runner.runFor(0.5f);
    // The playing time must lie between 0.5 s and 0.8 s: the children are still complete here and
    // gone after the next run.
    EXPECT_EQ(node->getChildrenCount(), children);
    runner.runFor(0.3f);
    EXPECT_EQ(node->getChildrenCount(), 0);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(spawn->spawnCSNode("res/no_such_layout.csb"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no_such_layout.csb"),
              std::string::npos);
}

}  // namespace
}  // namespace qz
