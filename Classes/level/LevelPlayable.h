#pragma once

#include <string>
#include <vector>

class Level;

// What keeps a read level from being played or won. The catalogue refuses a level with any of
// these and the linter reports them as its errors, so both say the same thing.
namespace LevelPlayable {

// The most moves and seconds a level can give; a larger budget is read as this one.
constexpr int kMaxMoveBudget = 999;
constexpr int kMaxTimeBudget = 3600;
// Cascades in one turn beyond which the turn is ended as a loss instead of running on.
constexpr int kMaxCascadesPerTurn = 500;

struct Fault {
    std::string key;
    std::string what;
};

std::vector<Fault> faults(const Level& level);

// "key: what" of the first fault, "" for a playable level.
std::string firstFault(const Level& level);

}  // namespace LevelPlayable
