#pragma once

#include <optional>

#include "core/GameTypes.h"
#include "data/SoundManager.h"

// The kinds of candy, cover and goal, one row each: the spawn manager, the level reader, the
// goals and the simulator's report, lint and snapshot read these rows instead of each keeping
// a switch of its own. Pictures stay per identifier in core/CandyPictures.cpp.

// The sprite class that draws a kind, numbered as the spawn manager's pools.
enum class CandyPool : int {
    Plain,
    Paper,
    Lock,
    Ice,
    Ordinary,
    Striped,
    AreaBomb,
    TimeBomb,
    Pig,
    Question,
    ColourBomb,
    MovingCake,
    Cake,
    Chocolate,
    Drop,
    ChocolateSource,
};
constexpr int kCandyPoolCount = static_cast<int>(CandyPool::ChocolateSource) + 1;

// Which of a cell's covers a kind is; a cover's layers count up from its first identifier.
enum class CoverSlot : int { None, Paper, Ice, Lock };

// What a kind's own explosion shows.
enum class BurstEffect : int { None, General, Row, Column, Bomb };

using KindSound = std::optional<SoundManager::SoundEffect>;
constexpr KindSound kSilent{};

// What may stand on a board cell: identifiers first to last.
struct CandyKind {
    int first;
    int last;
    CandyPool pool;
    BurstEffect burst;
    // Played as it goes off; covers play theirs as they break.
    KindSound goesOff;
    CoverSlot cover;
    // A level file's candy digits may name it; covers and plain sprites have digits of their own.
    bool inCandyDigits;
};

// In identifier order.
constexpr CandyKind kCandyKinds[] = {
    {kCandyColorFirst, kCandyColorLast, CandyPool::Ordinary, BurstEffect::General, kSilent,
     CoverSlot::None, true},
    {kCandyRowStripeBase + 1, colouredLast(kCandyRowStripeBase), CandyPool::Striped,
     BurstEffect::Row, SoundManager::die_candy_2, CoverSlot::None, true},
    {kCandyColumnStripeBase + 1, colouredLast(kCandyColumnStripeBase), CandyPool::Striped,
     BurstEffect::Column, SoundManager::die_candy_3, CoverSlot::None, true},
    {kCandyAreaBombBase + 1, colouredLast(kCandyAreaBombBase), CandyPool::AreaBomb,
     BurstEffect::Bomb, SoundManager::die_candy_5, CoverSlot::None, true},
    {kCandyTimeBombBase + 1, colouredLast(kCandyTimeBombBase), CandyPool::TimeBomb,
     BurstEffect::General, kSilent, CoverSlot::None, true},
    {kCandyPigBase + 1, colouredLast(kCandyPigBase), CandyPool::Pig, BurstEffect::General,
     SoundManager::ginger_die, CoverSlot::None, true},
    {kCandyQuestionBase + 1, colouredLast(kCandyQuestionBase), CandyPool::Question,
     BurstEffect::General, kSilent, CoverSlot::None, true},
    // Its sound plays only when its lightning finds nothing to take.
    {kCandyColorBomb, kCandyColorBomb, CandyPool::ColourBomb, BurstEffect::None,
     SoundManager::die_candy_6, CoverSlot::None, true},
    {kCandyMovingCake, kCandyMovingCake, CandyPool::MovingCake, BurstEffect::General,
     SoundManager::die_candy_7, CoverSlot::None, true},
    {kCandyCakeLastStage, kCandyCakeFirstStage, CandyPool::Cake, BurstEffect::General,
     SoundManager::die_candy_10, CoverSlot::None, true},
    {kCandyChocolate, kCandyChocolate, CandyPool::Chocolate, BurstEffect::General,
     SoundManager::die_candy_27, CoverSlot::None, true},
    {kCandyDrop1, kCandyDrop2, CandyPool::Drop, BurstEffect::None, kSilent, CoverSlot::None, true},
    {kCandyChocolateSource, kCandyChocolateSource, CandyPool::ChocolateSource, BurstEffect::None,
     kSilent, CoverSlot::None, true},
    {kCandyIce1, kCandyIce2, CandyPool::Ice, BurstEffect::None, kSilent, CoverSlot::Ice, false},
    {kCandyLock, kCandyLock, CandyPool::Lock, BurstEffect::None, kSilent, CoverSlot::Lock, false},
    {kCandyPaper1, kCandyPaper2, CandyPool::Paper, BurstEffect::None, kSilent, CoverSlot::Paper,
     false},
    {kCandyPlain1, kCandyPlain2, CandyPool::Plain, BurstEffect::None, kSilent, CoverSlot::None,
     false},
};

// Null for an identifier nothing stands for.
constexpr const CandyKind* candyKindOf(int id) {
    for (const CandyKind& kind : kCandyKinds) {
        if (id >= kind.first && id <= kind.last) {
            return &kind;
        }
    }
    return nullptr;
}

// The layers of a cover identifier, 0 for one that is not in the given slot.
constexpr int coverLayers(int id, CoverSlot slot) {
    const CandyKind* kind = candyKindOf(id);
    return kind != nullptr && slot != CoverSlot::None && kind->cover == slot ? id - kind->first + 1
                                                                             : 0;
}

// A goal other than a colour's (those are 1 to kCandyColorCount, counting every coloured
// candy of the colour): the identifiers that count towards it.
struct GoalKind {
    int id;
    int countsFirst;
    int countsLast;
    // A level file may set it; the others only come from the game's own bookkeeping.
    bool inLevelFiles;
    // As the simulator's reports write it.
    const char* name;
};

constexpr GoalKind kGoalKinds[] = {
    {kCandyColorBomb, kCandyColorBomb, kCandyColorBomb, false, "colour bomb"},
    {kCandyMovingCake, kCandyMovingCake, kCandyMovingCake, true, "moving cake"},
    {kCandyCakeLastStage, kCandyCakeLastStage, kCandyCakeFirstStage, true, "cake"},
    {kCandyChocolate, kCandyChocolate, kCandyChocolate, true, "chocolate"},
    {kCandyDrop1, kCandyDrop1, kCandyDrop1, true, "ingredient 1"},
    {kCandyDrop2, kCandyDrop2, kCandyDrop2, true, "ingredient 2"},
    {kTargetAnyStriped, kCandyRowStripeBase + 1, colouredLast(kCandyColumnStripeBase), true,
     "striped"},
    {kTargetAnyAreaBomb, kCandyAreaBombBase + 1, colouredLast(kCandyAreaBombBase), true,
     "area bomb"},
    {kTargetAnyPig, kCandyPigBase + 1, colouredLast(kCandyPigBase), true, "pig"},
    {kCandyIce1, kCandyIce1, kCandyIce2, false, "ice"},
    {kCandyLock, kCandyLock, kCandyLock, true, "lock"},
    {kCandyPaper1, kCandyPaper1, kCandyPaper2, true, "paper"},
};

// A colour's goal has the identifier of the colour's ordinary candy.
constexpr bool isColourGoal(int id) {
    return isOrdinaryCandy(id);
}

// Null for a colour's goal and for an identifier that is no goal.
constexpr const GoalKind* goalKindOf(int id) {
    for (const GoalKind& goal : kGoalKinds) {
        if (goal.id == id) {
            return &goal;
        }
    }
    return nullptr;
}

constexpr bool kindsInOrder() {
    int previous = kCandyNone;
    for (const CandyKind& kind : kCandyKinds) {
        if (kind.first <= previous || kind.last < kind.first) {
            return false;
        }
        previous = kind.last;
    }
    return previous < kCandyIdLimit;
}
static_assert(kindsInOrder(), "kinds must be in identifier order without overlaps");
