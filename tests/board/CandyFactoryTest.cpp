/*
 * Spawns candies by identifier without a board and checks what the spawn manager hands out: the
 * class, the picture and the pool that belong to an identifier. A returned sprite is handed out
 * again for another identifier of the same pool, so the tests compare pointers and then look at
 * what a new spawn resets and what is made only once. Spawned candies are returned before a test
 * ends, and the pool counts checked here depend on that.
 */
#include <typeinfo>

#include "board/BoardFixture.h"
#include "board/CakeCandySprite.h"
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
#include "core/CandyPictures.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystemQuad.h"

namespace qz {
namespace {

using CandyFactoryTest = BoardFixture;

// The type is held by reference because std::type_info cannot be copied; the object typeid refers
// to lives until the program ends.
struct Kind {
    int id;
    int pool;
    const std::type_info& type;
};

const Kind kKinds[] = {
    {90, 0, typeid(CandySprite)},
    {91, 0, typeid(CandySprite)},
    {88, 1, typeid(PaperCandySprite)},
    {89, 1, typeid(PaperCandySprite)},
    {87, 2, typeid(WiredCandySprite)},
    {85, 3, typeid(FrozenCandySprite)},
    {86, 3, typeid(FrozenCandySprite)},
    {1, 4, typeid(ColorCandySprite)},
    {6, 4, typeid(ColorCandySprite)},
    {11, 5, typeid(HVCandySprite)},
    {26, 5, typeid(HVCandySprite)},
    {31, 6, typeid(CrossCandySprite)},
    {43, 7, typeid(TimebombCandySprite)},
    {56, 8, typeid(PigCandySprite)},
    {61, 9, typeid(QuestionCandySprite)},
    {71, 10, typeid(FiveCandySprite)},
    {72, 11, typeid(MovingCakeCandySprite)},
    {73, 12, typeid(CakeCandySprite)},
    {77, 12, typeid(CakeCandySprite)},
    {78, 13, typeid(ChocolateCandySprite)},
    {79, 14, typeid(DropCandySprite)},
    {80, 14, typeid(DropCandySprite)},
    {81, 15, typeid(ChocoSourceCandySprite)},
};

int trailsOf(const Node* candy) {
    int trails = 0;
    for (const Node* child : candy->getChildren()) {
        trails += dynamic_cast<const ParticleSystemQuad*>(child) != nullptr ? 1 : 0;
    }
    return trails;
}

TEST_F(CandyFactoryTest, EachIdentifierGetsItsClassPictureAndPool) {
    for (const Kind& kind : kKinds) {
        CandySprite* candy =
            spawn->spawnCandySprite(static_cast<CandyAndTargetID>(kind.id), nullptr);
        ASSERT_NE(candy, nullptr) << kind.id;
        // typeid on the dereferenced pointer gives the exact dynamic class, so a subclass would
        // fail here where a dynamic_cast would pass.
        EXPECT_EQ(typeid(*candy), kind.type) << kind.id;
        EXPECT_EQ(candy->type, kind.id);
        // Identifiers 90 and 91 are checked for class and pool only, not for a picture.
        if (kind.id < 90) {
            EXPECT_TRUE(shows(candy, szCandySpriteNames[kind.id])) << kind.id;
        }
        EXPECT_EQ(SpawnManager::candyPoolOf(kind.id), kind.pool) << kind.id;
        spawn->returnCandySprite(candy);
        // The count is 1 even for the second identifier of a pool: 89 takes out the sprite that 88
        // left, so pool 1 still holds a single sprite.
        EXPECT_EQ(spawn->getCandyPool(kind.pool)->count, 1) << kind.id;
        EXPECT_EQ(spawn->spawnCandySprite(static_cast<CandyAndTargetID>(kind.id), nullptr), candy)
            << "taken back from its pool: " << kind.id;
        spawn->returnCandySprite(candy);
    }
}

TEST_F(CandyFactoryTest, IdentifiersWithoutAClassGiveNothing) {
    // Some of these lie right beside valid identifiers, such as 57 after 56 and 82 after 81, and
    // others beyond both ends, 0, 92 and -1.
    for (int id : {0, 7, 10, 17, 40, 57, 67, 70, 82, 83, 84, 92, -1}) {
        EXPECT_EQ(spawn->spawnCandySprite(static_cast<CandyAndTargetID>(id), nullptr), nullptr)
            << id;
        EXPECT_EQ(SpawnManager::candyPoolOf(id), -1) << id;
    }
    EXPECT_EQ(spawn->createCandySprite(SpawnManager::kCandyPoolCount), nullptr);
    EXPECT_EQ(spawn->getCandyPool(SpawnManager::kCandyPoolCount), nullptr);
    EXPECT_EQ(pooledCandies(), 0);
}

TEST_F(CandyFactoryTest, SpecialCandiesKeepOneTrailHoweverOftenPooled) {
    for (int id : {12, 31, 71, 1}) {
        const int expected = id == 1 ? 0 : 1;
        // The rounds reuse one sprite, so a trail added at each spawn would show up as 2 in round
        // 1.
        for (int round = 0; round < 3; ++round) {
            CandySprite* candy =
                spawn->spawnCandySprite(static_cast<CandyAndTargetID>(id), nullptr);
            ASSERT_NE(candy, nullptr);
            EXPECT_EQ(trailsOf(candy), expected) << id << " round " << round;
            spawn->returnCandySprite(candy);
        }
    }
    CandySprite* striped = spawn->spawnCandySprite(static_cast<CandyAndTargetID>(12), nullptr);
    EXPECT_TRUE(shows(striped, "res/pic/ig_candy/candy_2_2.png"));
    spawn->returnCandySprite(striped);
}

TEST_F(CandyFactoryTest, ASpriteFromThePoolStartsAfresh) {
    CandySprite* candy = spawn->spawnCandySprite(static_cast<CandyAndTargetID>(3), nullptr);
    candy->dead = candy->reserved = candy->moving = true;
    candy->animType = ExplosionAnimType::BigBomb;
    candy->setRotation(45.f);
    candy->setVisible(false);
    spawn->returnCandySprite(candy);
    EXPECT_TRUE(candy->isVisible()) << "a moving sprite comes back visible";
    // Hidden again while it is in the pool, so that the next spawn has to show it and cannot
    // profit from the return above.
    candy->setVisible(false);

    // Candies 3 and 5 share pool 4, so the spawn gets this very sprite back, along with whatever
    // state was not reset.
    ASSERT_EQ(spawn->spawnCandySprite(static_cast<CandyAndTargetID>(5), nullptr), candy);
    EXPECT_EQ(candy->type, 5);
    EXPECT_FALSE(candy->dead || candy->reserved || candy->moving);
    EXPECT_EQ(candy->animType, ExplosionAnimType::Default);
    EXPECT_EQ(candy->getRotation(), 0.f);
    EXPECT_TRUE(candy->isVisible());
    EXPECT_TRUE(shows(candy, "res/pic/ig_candy/candy_1_5.png"));
    spawn->returnCandySprite(candy);
}

TEST_F(CandyFactoryTest, PoolsGrowBeyondTheirFirstRoom) {
    const int many = SpawnManager::kPoolCapacity + 1;
    // All sprites are taken before the first goes back. Returning each at once would reuse a
    // single sprite and never fill the pool beyond one.
    std::vector<CandySprite*> taken;
    for (int i = 0; i < many; ++i) {
        taken.push_back(spawn->spawnCandySprite(kCandyChocolate, nullptr));
    }
    for (CandySprite* candy : taken) {
        spawn->returnCandySprite(candy);
    }
    EXPECT_EQ(spawn->getCandyPool(13)->count, many);
}

TEST_F(CandyFactoryTest, TimeBombShowsItsCountdownWithWarningHidden) {
    auto* bomb = dynamic_cast<TimebombCandySprite*>(
        spawn->spawnCandySprite(static_cast<CandyAndTargetID>(42), nullptr));
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->timeLabel, nullptr);
    EXPECT_EQ(bomb->timeLabel->getString(), "0");
    bomb->setTime(5);
    EXPECT_EQ(bomb->time, 5);
    EXPECT_EQ(bomb->timeLabel->getString(), "5");
    ASSERT_NE(bomb->warningParticle, nullptr);
    // The warning is visible when the bomb goes back, and 44 takes the same bomb out again, so it
    // must have been hidden on the way.
    bomb->warningParticle->setVisible(true);
    spawn->returnCandySprite(bomb);
    ASSERT_EQ(spawn->spawnCandySprite(static_cast<CandyAndTargetID>(44), nullptr), bomb);
    EXPECT_FALSE(bomb->warningParticle->isVisible());
    EXPECT_EQ(bomb->getChildrenCount(), 2) << "label and particles are made once";
    spawn->returnCandySprite(bomb);
}

}  // namespace
}  // namespace qz
