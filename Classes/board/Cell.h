#pragma once

#include <vector>

#include "core/GameTypes.h"

class Board;
class CandySource;
class CandySprite;
class CellInfo;

// One grid position of the board: what the level says of it, its links to the neighbouring
// cells and its covers. All 90 exist; only those inside the level's rows and columns are linked.
class Cell {
  public:
    Cell() = default;
    // Releases the covers it retains.
    virtual ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // Copies the level's description; links and covers are cleared for the board to set.
    void initWithInfo(CellInfo& info);
    // The board's candy slot of this cell; null when empty or outside a board.
    CandySprite* getCandy() const;
    // At the start of a drop the planned candy is the one standing here.
    void resetForMove();
    // The candy here is exploding: the top cover takes the hit.
    void onCandyExplosion(ExplosionReason reason);
    // A side neighbour exploded: a cover or candy that reacts to neighbours takes the hit.
    void onNeighborCandyExplosion();
    void propagateToNeighbors();

    int row = -1;
    int col = -1;
    bool isHole = true;
    bool passThrough = true;
    bool dropEnter = false;
    bool dropBox = false;
    int portalEnterId = 0;
    int portalExitId = 0;
    Cell* portalPartner = nullptr;
    bool hasSource = false;
    int borderMask = 0;
    int iceLevel = 0;
    // Ice layers plus one for a lock; the candy is held while it is above 0.
    int coverCount = 0;
    // Retained; bottom to top (paper, ice, lock): the last is hit first.
    std::vector<CandySprite*> covers;
    Board* board = nullptr;
    Cell* up = nullptr;
    Cell* left = nullptr;
    Cell* down = nullptr;
    Cell* right = nullptr;
    Cell* upLeft = nullptr;
    Cell* upRight = nullptr;
    // Owned by the board's sources.
    CandySource* source = nullptr;
    // The candy the gravity planning puts here.
    CandySprite* plannedCandy = nullptr;

  private:
    void releaseCovers();
};
