/*
 * Hands out candy sprites, numbered effects and score labels from lists of idle objects, building
 * one only when its list is empty, and builds skeletal effects afresh for each request. A spawned
 * object leaves its list but keeps the reference taken when it was made, so giving it back only
 * appends the pointer. The list it returns to is found from the object itself: a candy's current
 * type, or the number in an effect node's user data. Larger explosions are put together from
 * single line and bomb effects under a plain holder node.
 */
#include "effects/SpawnManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "board/CakeCandySprite.h"
#include "board/CandySprite.h"
#include "board/ChocoSourceCandySprite.h"
#include "board/ChocolateCandySprite.h"
#include "board/CrossCandySprite.h"
#include "board/DropCandySprite.h"
#include "board/FiveCandySprite.h"
#include "board/FrozenCandySprite.h"
#include "board/HVCandySprite.h"
#include "board/MovingCakeCandySprite.h"
#include "board/PaperCandySprite.h"
#include "board/PigCandySprite.h"
#include "board/QuestionCandySprite.h"
#include "board/TimebombCandySprite.h"
#include "board/WiredCandySprite.h"
#include "core/CandyColours.h"
#include "core/CandyKinds.h"
#include "core/Math.h"
#include "effects/MyCCBIHelper.h"
#include "engine/actions/Timeline.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutLoader.h"

namespace {

constexpr const char* kLineSkeleton = "res/effect/candy/hengxiao";
constexpr const char* kBombSkeleton = "res/effect/jiugongge";
constexpr const char* kGeneralSkeleton = "res/effect/candy/putongposui";
constexpr const char* kConversionSkeleton = "res/effect/wuxiao";
constexpr const char* kGeneralParticles = "res/effect/candy/putongposui1.plist";
constexpr const char* kScoreFont = "res/fonts/fnt_commen.fnt";
constexpr float kScoreScale = 0.33f;
constexpr float kCandyBoostScale = 0.35f;
// Degrees of rotation.
constexpr float kVertical = 90.f;
// Holders place their parts one cell apart.
constexpr float kCellSpacing = 80.f;
constexpr float kCellOffsets[] = {-kCellSpacing, 0.f, kCellSpacing};

constexpr const char* kTrailName = "trail";
constexpr const char* kTrailTexture = "res/particle/play_effect_glow03.png";
constexpr const char* kTrailParticles = "res/particle/Tail_particle.plist";
constexpr float kTrailLifeVar = 5.f;
constexpr float kTrailScale = 0.6f;
constexpr uint8_t kTrailOpacity = 100;

template <class T>
CandySprite* makeCandy() {
    T* candy = new (std::nothrow) T();
    // The null test comes first, so a failed allocation is passed on as false and init is not
    // called on it.
    return qz::finishCreate<CandySprite>(candy, candy != nullptr && candy->init());
}

struct PoolClass {
    // Makes an initialised sprite that has no candy type yet; spawnCandySprite gives it one
    // through initWithType.
    CandySprite* (*make)();
    // Striped candies, area bombs and the colour bomb trail glowing particles.
    bool trail;
};

// By CandyPool.
constexpr PoolClass kPoolClasses[] = {
    {makeCandy<CandySprite>, false},      {makeCandy<PaperCandySprite>, false},
    {makeCandy<WiredCandySprite>, false}, {makeCandy<FrozenCandySprite>, false},
    {makeCandy<ColorCandySprite>, false}, {makeCandy<HVCandySprite>, true},
    {makeCandy<CrossCandySprite>, true},  {makeCandy<TimebombCandySprite>, false},
    {makeCandy<PigCandySprite>, false},   {makeCandy<QuestionCandySprite>, false},
    {makeCandy<FiveCandySprite>, true},   {makeCandy<MovingCakeCandySprite>, false},
    {makeCandy<CakeCandySprite>, false},  {makeCandy<ChocolateCandySprite>, false},
    {makeCandy<DropCandySprite>, false},  {makeCandy<ChocoSourceCandySprite>, false},
};
// Rows are looked up by pool number, so their order must follow CandyPool. This catches a wrong
// number of rows but not two that have changed places.
static_assert(std::size(kPoolClasses) == kCandyPoolCount, "one sprite class per pool");

void addTrail(CandySprite* candy) {
    qz::TextureCache::getInstance()->addImage(kTrailTexture);
    qz::ParticleSystemQuad* trail = qz::ParticleSystemQuad::create(kTrailParticles);
    // The candy then simply has no trail. As no child bears the trail's name, the next spawn of
    // the same sprite tries again.
    if (trail == nullptr) {
        return;
    }
    const qz::Size& size = candy->getContentSize();
    trail->setPosition(qz::Vec2(size.width * 0.5f, size.height * 0.5f));
    trail->setLifeVar(kTrailLifeVar);
    trail->setScale(kTrailScale);
    trail->setOpacity(kTrailOpacity);
    candy->addChild(trail, 0, kTrailName);
}

// Takes the full pointer width so that user data can be checked before it is narrowed to int.
bool isEffectNumber(intptr_t effect) {
    return effect >= kFirstEffect && effect <= kLastEffect;
}

// 0 for a node without an effect number.
int effectNumberOf(const qz::Node* node) {
    // The pointer's value is the number itself, not an address to follow. Null user data reads as
    // 0, which is below the first effect number.
    const auto number = reinterpret_cast<intptr_t>(node->getUserData());
    return isEffectNumber(number) ? static_cast<int>(number) : 0;
}

bool isAnimationFile(const char* name) {
    const size_t length = std::strlen(name);
    // The length test keeps the suffix pointer inside the string and demands something before the
    // dot: "a.ccbi" passes, ".ccbi" alone does not. Case matters.
    return length > 5 && std::strcmp(name + length - 5, ".ccbi") == 0;
}

// Null when the identifier's ones digit is no colour.
const char* colourName(const char* CandyColour::*name, int id) {
    // Identifier 23 gives colour 3. The remainder of a negative identifier is zero or negative,
    // hence the lower bound. The member pointer picks which of the colour's names is returned.
    const int colour = id % 10;
    return colour >= 0 && colour < kCandyColourRows ? kCandyColours[colour].*name : nullptr;
}

// Pools grow twice as fast as the board's lists: effects come back in bursts.
template <typename T>
void appendToPool(List<T>& pool, T element) {
    // A full pool of 64 moves to an array of 80. The entries are copied before the old array is
    // freed, and the count stays as it is, so add then finds a free slot.
    if (pool.count == pool.capacity) {
        T* larger = new T[pool.capacity + SpawnManager::kPoolGrowth]();
        std::copy(pool.begin(), pool.end(), larger);
        delete[] pool.data;
        pool.data = larger;
        pool.capacity += SpawnManager::kPoolGrowth;
    }
    pool.add(element);
}

template <typename T>
T takeLast(List<T>& pool) {
    // The pool must not be empty, which callers test first. Taking from the end means no other
    // entry has to shift.
    T last = pool[pool.count - 1];
    pool.removeAt(pool.count - 1);
    return last;
}

// An object given back twice has two entries but one pool reference.
template <typename T>
void releaseAll(List<T>& pool) {
    // An object is released only at its first entry. With A, B, A the walk skips index 2, because
    // A is first found at 0, then releases B at 1 and A at 0.
    for (int i = pool.count - 1; i >= 0; --i) {
        if (pool.indexOf(pool[i]) == i) {
            pool[i]->release();
        }
    }
    pool.clear();
}

// A skeleton's file names, made once: effects are built many times a second.
struct SkeletonFiles {
    explicit SkeletonFiles(const std::string& base)
        : json(base + ".json"), atlas(base + ".atlas") {}
    std::string json;
    std::string atlas;
};

// The path constant itself is the template argument, so each path gets its own function and its
// own static pair of names, built on the first call.
template <const char* const& kBase>
const SkeletonFiles& skeletonFiles() {
    static const SkeletonFiles files(kBase);
    return files;
}

// Played once on track 0; when it completes its pictures go and its owner removes the node.
// Without an animation name nothing of the skeleton shows.
qz::SkeletonAnimation* playSkeleton(const SkeletonFiles& files, const char* animation) {
    qz::SkeletonAnimation* skeleton =
        qz::SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
    if (skeleton == nullptr) {
        return nullptr;
    }
    // The name is null when colourName finds no colour. The skeleton is still returned, so a
    // caller can hang something else on it, as spawnGeneralEffect does with its particles.
    if (animation != nullptr) {
        skeleton->setAnimation(0, animation, false);
    }
    // The listener is stored in the skeleton it captures, so it holds a plain pointer; a counted
    // reference would keep the skeleton alive for good.
    skeleton->setCompleteListener(
        [skeleton](int, int) { skeleton->removeAllChildrenWithCleanup(true); });
    return skeleton;
}

// One skeleton serves both directions: rotation 0 leaves it lying along a row and 90 stands it up
// along a column.
qz::Node* lineEffect(int id, float rotation) {
    qz::Node* effect =
        playSkeleton(skeletonFiles<kLineSkeleton>(), colourName(&CandyColour::lineEffect, id));
    if (effect != nullptr) {
        effect->setRotation(rotation);
    }
    return effect;
}

using Part = std::pair<qz::Node*, qz::Vec2>;

// Null when none of the parts could be built.
qz::Node* holderOf(const std::vector<Part>& parts) {
    qz::Node* holder = nullptr;
    for (const auto& [part, position] : parts) {
        if (part == nullptr) {
            continue;
        }
        // Made only once a usable part turns up, so a partly failed list still shows the parts
        // that were built.
        if (holder == nullptr) {
            holder = qz::Node::create();
        }
        part->setPosition(position);
        holder->addChild(part);
    }
    return holder;
}

// Both lines sit at the holder's origin and cross there.
qz::Node* crossOfLines(int id) {
    return holderOf(
        {{lineEffect(id, 0.f), qz::Vec2::ZERO}, {lineEffect(id, kVertical), qz::Vec2::ZERO}});
}

}  // namespace

SpawnManager* SpawnManager::_instance = nullptr;

SpawnManager* SpawnManager::getInstance() {
    // The destructor resets the pointer, so a call after the manager was deleted builds a new one
    // with empty pools.
    if (_instance == nullptr) {
        _instance = new SpawnManager();
    }
    return _instance;
}

SpawnManager::SpawnManager() {
    for (auto& pool : _candyPools) {
        pool = std::make_unique<List<CandySprite*>>(kPoolCapacity);
    }
    // List 0 is made as well but stays empty, since 0 is not an effect number.
    for (auto& pool : _effectPools) {
        pool = std::make_unique<List<qz::Node*>>(kPoolCapacity);
    }
}

SpawnManager::~SpawnManager() {
    // The lists hold plain pointers, so destroying them would release nothing; this has to run
    // while they still exist.
    clear();
    if (_instance == this) {
        _instance = nullptr;
    }
}

void SpawnManager::preloadResources() {}

int SpawnManager::candyPoolOf(int id) {
    const CandyKind* kind = candyKindOf(id);
    return kind != nullptr ? static_cast<int>(kind->pool) : -1;
}

CandySprite* SpawnManager::createCandySprite(int pool) {
    // The sprite is not retained here; spawnCandySprite adds the pool's reference to those it
    // makes.
    return pool >= 0 && pool < kCandyPoolCount ? kPoolClasses[pool].make() : nullptr;
}

CandySprite* SpawnManager::spawnCandySprite(CandyAndTargetID id, Board* board) {
    const int pool = candyPoolOf(id);
    if (pool < 0) {
        return nullptr;
    }
    List<CandySprite*>& idle = *_candyPools[pool];
    CandySprite* candy = idle.isEmpty() ? nullptr : takeLast(idle);
    if (candy == nullptr) {
        candy = createCandySprite(pool);
        if (candy == nullptr) {
            // The pool number is valid at this point, so null can only mean that building failed.
            // Ending the program here leaves null with one meaning for callers: an identifier
            // without a pool.
            std::fprintf(stderr, "SpawnManager: out of memory making a sprite for candy %d.\n", id);
            std::abort();
        }
        // The pool's reference, taken once and kept while the sprite is on the board. Without it a
        // sprite taken off the board could be destroyed before it is given back. A reused sprite
        // already has it.
        candy->retain();
    }
    // Needed for reused sprites too, because a pool is shared by different identifiers and the
    // last one may have been another.
    candy->initWithType(id, board);
    // A reused sprite can still have its trail from an earlier spawn; the lookup by name prevents
    // a second one on top.
    if (kPoolClasses[pool].trail && candy->getChildByName(kTrailName) == nullptr) {
        addTrail(candy);
    }
    // A sprite comes out of the pool as it went in, perhaps turned or hidden by an animation.
    candy->setRotation(0.f);
    candy->setVisible(true);
    return candy;
}

void SpawnManager::returnCandySprite(CandySprite* candy) {
    if (candy == nullptr) {
        return;
    }
    if (candy->moving) {
        candy->setVisible(true);
    }
    const int pool = candyPoolOf(candy->type);
    if (pool < 0) {
        // Reported and otherwise left alone: the sprite is neither stored nor released.
        std::fprintf(stderr,
                     "SpawnManager: a sprite of type %d has no pool and is not taken back; give "
                     "back only sprites from spawnCandySprite.\n",
                     candy->type);
        return;
    }
    // No retain here, as the reference taken at creation is still held.
    appendToPool(*_candyPools[pool], candy);
}

qz::Node* SpawnManager::spawnEffect(int effect) {
    if (!isEffectNumber(effect)) {
        return nullptr;
    }
    List<qz::Node*>& pool = *_effectPools[effect];
    // A reused node is handed out in the state in which it was returned. Nothing here restores its
    // scale or opacity or restarts its animation, so that is up to the caller.
    if (!pool.isEmpty()) {
        return takeLast(pool);
    }
    return createEffect(effect, true);
}

qz::Node* SpawnManager::createEffect(int effect, bool pooled) {
    if (!isEffectNumber(effect)) {
        return nullptr;
    }
    const char* name = szEffectFiles[effect];
    // A number within the range can still have no file, and then there is nothing to show.
    if (name == nullptr || name[0] == '\0') {
        return nullptr;
    }
    // The name alone decides what is built. Anything that does not end in ".ccbi" is taken as a
    // sprite frame name, so its sheet has to be in the frame cache beforehand.
    qz::Node* node = isAnimationFile(name) ? MyCCBIHelper::loadCCBI(name)
                                           : qz::Sprite::createWithSpriteFrameName(name);
    // A node made without pooling gets neither number nor extra reference, so returnEffect ignores
    // it and it goes when its parent lets go of it.
    if (node != nullptr && pooled) {
        // Effect 12 is stored as the pointer value 12, which effectNumberOf reads back when the
        // node is returned.
        node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(effect)));
        node->retain();
    }
    return node;
}

void SpawnManager::returnEffect(qz::Node* node) {
    if (node == nullptr) {
        return;
    }
    const int effect = effectNumberOf(node);
    // 0 stands for nodes that belong to no pool, such as the skeletal effects, which can therefore
    // be passed in without harm.
    if (effect != 0) {
        appendToPool(*_effectPools[effect], node);
    }
}

qz::Node* SpawnManager::spawnFiveExplosionEffect(bool burst) {
    return spawnEffect(burst ? kEffectFiveBurst : kEffectLightning);
}

qz::Node* SpawnManager::spawnCandyBoostEffect(int colour) {
    if (colour < 0 || colour > kCandyColorLast) {
        return nullptr;
    }
    // Settled before the effect number is formed, since that is the base plus the colour: colour 3
    // asks for base + 3.
    if (colour == 0) {
        colour = Math::random(kCandyColorCount) + kCandyColorFirst;
    }
    qz::Node* effect = spawnEffect(kEffectCandyBoostBase + colour);
    // Set on each spawn, as spawnEffect restores no scale on a node from the pool.
    if (effect != nullptr) {
        effect->setScale(kCandyBoostScale);
    }
    return effect;
}

qz::Label* SpawnManager::spawnScoreLabel(int score) {
    if (_scoreLabelPool.isEmpty()) {
        return createScoreLabel(score);
    }
    qz::Label* label = takeLast(_scoreLabelPool);
    // A reused label still shows its last score at whatever opacity it was returned with, so both
    // are set again. Its scale is given only once, in createScoreLabel, and a later change would
    // carry over.
    label->setString(std::to_string(score));
    label->setOpacity(255);
    return label;
}

void SpawnManager::returnScoreLabel(qz::Label* label) {
    if (label != nullptr) {
        appendToPool(_scoreLabelPool, label);
    }
}

qz::Label* SpawnManager::createScoreLabel(int score) {
    qz::Label* label = qz::Label::createWithBMFont(kScoreFont, std::to_string(score),
                                                   qz::TextHAlignment::CENTER, 0, qz::Vec2::ZERO);
    if (label != nullptr) {
        label->setScale(kScoreScale);
        // The pool's reference is taken even when this is called directly, so a label made here
        // belongs in the pool afterwards, through returnScoreLabel.
        label->retain();
    }
    return label;
}

qz::Node* SpawnManager::spawnHorizontalEffect(int id) {
    return lineEffect(id, 0.f);
}

qz::Node* SpawnManager::spawnVerticalEffect(int id) {
    return lineEffect(id, kVertical);
}

// The animation is the same for all colours, so the identifier is not used.
qz::Node* SpawnManager::spawnBombEffect(int) {
    return playSkeleton(skeletonFiles<kBombSkeleton>(), "jiugongge");
}

qz::Node* SpawnManager::spawnGeneralEffect(int id) {
    qz::SkeletonAnimation* effect = playSkeleton(skeletonFiles<kGeneralSkeleton>(),
                                                 colourName(&CandyColour::generalEffect, id));
    if (effect == nullptr) {
        return nullptr;
    }
    static const std::string particleFile(kGeneralParticles);
    // Drawn behind the skeleton because of the order -1. The particles remove themselves when they
    // finish, or go earlier with the skeleton's other children when its animation completes. If
    // they cannot be made, the skeleton is returned without them.
    if (qz::ParticleSystemQuad* particles = qz::ParticleSystemQuad::create(particleFile)) {
        particles->setPosition(qz::Vec2::ZERO);
        particles->setAutoRemoveOnFinish(true);
        effect->addChild(particles, -1);
    }
    return effect;
}

qz::Node* SpawnManager::defaultExplosionEffect(int id) {
    const CandyKind* kind = candyKindOf(id);
    // An identifier without a kind is treated like a kind without a burst.
    switch (kind != nullptr ? kind->burst : BurstEffect::None) {
        case BurstEffect::General:
            return spawnGeneralEffect(id);
        case BurstEffect::Row:
            return spawnHorizontalEffect(id);
        case BurstEffect::Column:
            return spawnVerticalEffect(id);
        case BurstEffect::Bomb:
            return spawnBombEffect(id);
        case BurstEffect::None:
            break;
    }
    return nullptr;
}

qz::Node* SpawnManager::spawnCandyExplosionEffect(ExplosionAnimType animType, int id) {
    switch (animType) {
        case ExplosionAnimType::Default:
            return defaultExplosionEffect(id);
        case ExplosionAnimType::ColorBurst:
            // Pigs are left out even when they count as coloured.
            return isColoredCandy(id) && !isPigCandy(id) ? spawnGeneralEffect(id) : nullptr;
        case ExplosionAnimType::RowAndColumn:
            return crossOfLines(id);
        case ExplosionAnimType::ThreeRows: {
            std::vector<Part> rows;
            // Rows at heights -80, 0 and 80: the middle cell's row and the ones directly below and
            // above it.
            for (float y : kCellOffsets) {
                rows.emplace_back(spawnHorizontalEffect(id), qz::Vec2(0.f, y));
            }
            return holderOf(rows);
        }
        case ExplosionAnimType::ThreeColumns: {
            std::vector<Part> columns;
            for (float x : kCellOffsets) {
                columns.emplace_back(spawnVerticalEffect(id), qz::Vec2(x, 0.f));
            }
            return holderOf(columns);
        }
        case ExplosionAnimType::BigBomb: {
            std::vector<Part> bombs;
            // Nine bombs in a three by three grid, one for each pairing of -80, 0 and 80, with the
            // middle one at the holder's origin.
            for (float x : kCellOffsets) {
                for (float y : kCellOffsets) {
                    bombs.emplace_back(spawnBombEffect(id), qz::Vec2(x, y));
                }
            }
            return holderOf(bombs);
        }
        default:
            return nullptr;
    }
}

qz::Node* SpawnManager::spawnCandyConversionEffect(ConvertTo convertTo, int) {
    return convertTo == ConvertTo::ColorBomb
               ? playSkeleton(skeletonFiles<kConversionSkeleton>(), "wuxiao")
               : nullptr;
}

qz::Node* SpawnManager::spawnBoosterUseEffect(BoosterType booster) {
    // The booster's lines are red, colour 1.
    switch (booster) {
        case BoosterType::RowClear:
            // A bare colour number works as an identifier here, because only the ones digit is
            // looked up: 1 % 10 is 1.
            return spawnHorizontalEffect(kCandyColorFirst);
        case BoosterType::ColumnClear:
            return spawnVerticalEffect(kCandyColorFirst);
        case BoosterType::CrossClear:
            return crossOfLines(kCandyColorFirst);
        case BoosterType::AreaClear:
            return spawnBombEffect(kCandyColorFirst);
        default:
            return nullptr;
    }
}

qz::Node* SpawnManager::spawnCSNode(const std::string& file) {
    qz::Node* node = qz::LayoutLoader::createNode(file);
    qz::Timeline* timeline = node != nullptr ? qz::LayoutLoader::createTimeline(file) : nullptr;
    // A layout without a timeline is returned as a still picture, and its children stay until the
    // caller removes them. A null node also leaves by this way.
    if (timeline == nullptr) {
        return node;
    }
    // Set before playback starts, so that the end of even a very short timeline is noticed. The
    // node itself stays, emptied, for its owner to remove.
    timeline->setLastFrameCallFunc([node] { node->removeAllChildrenWithCleanup(true); });
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    return node;
}

// Reaches idle objects only. One that is in use keeps its reference and can still be given back
// later, as the lists stay usable after being emptied.
void SpawnManager::clear() {
    for (auto& pool : _candyPools) {
        releaseAll(*pool);
    }
    for (auto& pool : _effectPools) {
        releaseAll(*pool);
    }
    releaseAll(_scoreLabelPool);
}

const List<CandySprite*>* SpawnManager::getCandyPool(int pool) const {
    return pool >= 0 && pool < kCandyPoolCount ? _candyPools[pool].get() : nullptr;
}

const List<qz::Node*>* SpawnManager::getEffectPool(int effect) const {
    // Accepts 0, unlike spawnEffect, and returns the list that stays empty.
    return effect >= 0 && effect < kEffectPoolCount ? _effectPools[effect].get() : nullptr;
}
