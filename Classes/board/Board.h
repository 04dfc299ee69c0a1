#pragma once

#include "base/Types.h"
#include "board/Cell.h"
#include "board/ColourSet.h"
#include "core/GameTypes.h"
#include "core/IntVec2.h"
#include "core/List.h"
#include "scene/Layer.h"

namespace qz {
class ClippingNode;
}  // namespace qz

class CandySource;
class CandySprite;
class Level;
class SpawnManager;

// The layer on which a level is played: the grid of cells, its decoration and covers, the
// candies in their cells and the sources that feed new ones. Row 0 is the top row; the grid in
// play is centred on `centre`.
class Board : public qz::Layer {
  public:
    static constexpr int kMaxRows = 10;
    static constexpr int kMaxCols = 9;
    // Distance between cell centres at scale 1.
    static constexpr float kCellPitch = 75.f;

    // Null when the level's grid is not 1-10 rows by 1-9 columns.
    static Board* createWithLevel(Level* level);
    // Gives the candies and covers still on the board back to their pools.
    ~Board() override;

    bool initWithLevel(Level* playedLevel);
    // The first candy of every playable cell; no random candy completes a line of three.
    void initFill();
    // Null, leaving the cell empty, when the identifier has no sprite.
    CandySprite* addNewCandy(int row, int col, CandyAndTargetID id, int bombTime);
    void addChildCandy(CandySprite* candy);
    void notifyCandyDeath(int row, int col);

    // The centre of a grid position; positions outside the grid continue its spacing.
    qz::Vec2 getCellPosition(int row, int col) const;
    // The cell under a point; false, still writing it, when the point lies outside the grid.
    bool getInBoardPos(const qz::Vec2& position, IntVec2* out) const;
    // One step in a direction; false when that leaves the grid.
    bool getNeighborPos(const IntVec2& position, Direction direction, IntVec2* out) const;

    SpawnManager* spawnManager;
    Level* level = nullptr;
    int rows = 0;
    int cols = 0;
    Cell cells[kMaxRows][kMaxCols];
    CandySprite* candies[kMaxRows][kMaxCols] = {};
    // Owned.
    List<CandySource*> sources;
    qz::Vec2 centre = qz::Vec2::ZERO;
    qz::Vec2 origin = qz::Vec2::ZERO;
    qz::Size cellSize;
    qz::Size candySize;
    float boardScale = 0.f;
    float candyScale = 0.f;
    // 0 constructed, 1 building, 3 built: the turn cycle starts by dropping candies.
    int state = 0;

    qz::Layer* tileLayer = nullptr;
    qz::Layer* borderLayer = nullptr;
    qz::Layer* paperLayer = nullptr;
    qz::Layer* candyLayer = nullptr;
    qz::Layer* iceLayer = nullptr;
    qz::Layer* lockLayer = nullptr;
    qz::Layer* markLayer = nullptr;
    qz::Layer* effectLayer = nullptr;
    qz::Layer* scoreLayer = nullptr;
    // Shows candies only over the tiles of playable cells.
    qz::ClippingNode* candyClip = nullptr;

  protected:
    Board();

  private:
    void initGeometry();
    void initLayers();
    void initCells();
    void decorateCell(int row, int col);
    void addCovers(int row, int col);
    void addCover(Cell& cell, CandyAndTargetID id, float scale, qz::Layer* layer);
    // The colours that would complete a line of three through the cell, with the candies placed
    // before it and those the level file fixes after it.
    ColourSet coloursToAvoid(int row, int col) const;
    // The colour of a cell: its candy when the fill has passed (fillRow, fillCol), else the
    // colour fixed by the file; 0 when none is known.
    int knownColour(int row, int col, int fillRow, int fillCol) const;
    void returnSpritesToPools();
};
