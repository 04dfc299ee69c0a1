#pragma once

#include "core/List.h"
#include "engine/base/Types.h"

class Board;
class CandySprite;
class Cell;
class Level;
class SpawnManager;

// The generator of new candies over one cell; new candies appear one row above it.
class CandySource {
  public:
    static constexpr int kReservedCapacity = 32;

    CandySource() = default;
    virtual ~CandySource() = default;
    CandySource(const CandySource&) = delete;
    CandySource& operator=(const CandySource&) = delete;

    // The board's geometry must be set. Always true.
    bool initWithCell(Cell* sourceCell, Board* owner, Level* sourceLevel);
    // A new candy from the level, waiting above the cell in no cell; null when the level's
    // choice has no sprite.
    CandySprite* spawnNewCandy();
    // As spawnNewCandy, and kept in reservedCandies; their count is the next one's queue place.
    CandySprite* reserveCandy();
    void resetForMove();

    Board* board = nullptr;
    Cell* cell = nullptr;
    Level* level = nullptr;
    SpawnManager* spawnManager = nullptr;
    qz::Vec2 spawnPosition = qz::Vec2::ZERO;
    List<CandySprite*> reservedCandies{kReservedCapacity};
};
