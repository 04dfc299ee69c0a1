#pragma once

#include <cstdint>

// The colours a candy can have, 1 to this; their looks are in core/CandyColours.def.
constexpr int kCandyColorCount = 6;

// Identifiers shared by the level file, the stored player data and the board's arithmetic:
// their numbers never change. A coloured kind keeps its colour in the ones digit.
enum CandyAndTargetID : int32_t {
    kCandyNone = 0,
    kCandyColorFirst = 1,
    kCandyColorLast = kCandyColorFirst + kCandyColorCount - 1,
    kCandyRowStripeBase = 10,
    kCandyColumnStripeBase = 20,
    kCandyAreaBombBase = 30,
    kCandyTimeBombBase = 40,
    kCandyPigBase = 50,
    kCandyQuestionBase = 60,
    kCandyColoredLast = kCandyQuestionBase + kCandyColorLast,
    kCandyColorBomb = 71,
    kCandyMovingCake = 72,
    kCandyCakeLastStage = 73,
    kCandyCakeFirstStage = 77,
    kCandyChocolate = 78,
    kCandyDrop1 = 79,
    kCandyDrop2 = 80,
    kCandyChocolateSource = 81,
    kTargetAnyStriped = 82,
    kTargetAnyAreaBomb = 83,
    kTargetAnyPig = 84,
    kCandyIce1 = 85,
    kCandyIce2 = 86,
    kCandyLock = 87,
    kCandyPaper1 = 88,
    kCandyPaper2 = 89,
    kCandyPlain1 = 90,
    kCandyPlain2 = 91,
};

static_assert(kCandyColorLast < 10, "a colour must fit in an identifier's ones digit");
static_assert(kCandyColoredLast < kCandyColorBomb, "coloured kinds must stay below the others");

// Every identifier, including those no level uses, fits below this bound.
constexpr int kCandyIdLimit = 100;

enum class BoosterType : int32_t {
    RowClear = 0,
    ColumnClear = 1,
    CrossClear = 2,
    AreaClear = 3,
    ColorClear = 4,
    NoBooster = 5,
};

constexpr int kBoosterKinds = 5;

// One bit per side so that sets of sides combine into a mask.
enum class Direction : int32_t {
    None = 0,
    Up = 1,
    Left = 2,
    Down = 4,
    Right = 8,
};

constexpr int operator|(Direction a, Direction b) {
    return static_cast<int>(a) | static_cast<int>(b);
}
constexpr int operator|(int mask, Direction d) {
    return mask | static_cast<int>(d);
}
constexpr bool hasDirection(int mask, Direction d) {
    return (mask & static_cast<int>(d)) != 0;
}

enum class ExplosionReason : int32_t {
    Matched = 0,
    SpecialEffect = 1,
    Neighbor = 2,
    Booster = 3,
};

enum class ConvertTo : int32_t {
    Nothing = 0,
    RowStripe = 1,
    ColumnStripe = 2,
    AreaBomb = 3,
    ColorBomb = 4,
    Chocolate = 5,
    PigCandy = 6,
};

enum class ExplosionAnimType : int32_t {
    Default = 0,
    ColorBurst = 1,
    RowLine = 2,
    ColumnLine = 3,
    Bomb = 4,
    RowAndColumn = 5,
    ThreeRows = 6,
    ThreeColumns = 7,
    BigBomb = 8,
    NoEffect = 9,
};

constexpr bool isOrdinaryCandy(int id) {
    return id >= kCandyColorFirst && id <= kCandyColorLast;
}
constexpr bool isColoredCandy(int id) {
    return id >= kCandyColorFirst && id <= kCandyColoredLast && id % 10 >= kCandyColorFirst &&
           id % 10 <= kCandyColorLast;
}
// 0 for identifiers without a colour.
constexpr int candyColor(int id) {
    return isColoredCandy(id) ? id % 10 : 0;
}
constexpr int candyKind(int id) {
    return id - id % 10;
}
// The last identifier of a coloured kind.
constexpr int colouredLast(int kindBase) {
    return kindBase + kCandyColorLast;
}
constexpr bool isStripedCandy(int id) {
    return isColoredCandy(id) && id > kCandyRowStripeBase && id < kCandyAreaBombBase;
}
constexpr bool isAreaBombCandy(int id) {
    return isColoredCandy(id) && candyKind(id) == kCandyAreaBombBase;
}
constexpr bool isTimeBombCandy(int id) {
    return isColoredCandy(id) && candyKind(id) == kCandyTimeBombBase;
}
constexpr bool isPigCandy(int id) {
    return isColoredCandy(id) && candyKind(id) == kCandyPigBase;
}
constexpr bool isSpecialCandy(int id) {
    return isStripedCandy(id) || isAreaBombCandy(id) || id == kCandyColorBomb;
}
