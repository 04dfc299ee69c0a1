#pragma once

#include <string>

class Level;
class LevelManager;

// What a level asks of the player beyond plain matching, one bit per feature, in the order the
// entry dialog prefers when a level brings several at once.
namespace LevelFeatures {

enum Feature : unsigned {
    ColourGoal = 1u << 0,
    Striped = 1u << 1,
    AreaBomb = 1u << 2,
    ColourBomb = 1u << 3,
    Paper = 1u << 4,
    Ice = 1u << 5,
    Lock = 1u << 6,
    Chocolate = 1u << 7,
    Cake = 1u << 8,
    TimeBomb = 1u << 9,
    Ingredient = 1u << 10,
    Pig = 1u << 11,
    MovingCake = 1u << 12,
    Portal = 1u << 13,
    Timed = 1u << 14,
};

// The features found in the level's goals, cells and limit.
unsigned of(const Level& level);

// The line that teaches the first feature this level brings which no level before it in the
// catalogue has; "" when it brings nothing new.
std::string tipFor(const Level& level, const LevelManager& catalogue);

}  // namespace LevelFeatures
