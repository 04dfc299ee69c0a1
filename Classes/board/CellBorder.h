#pragma once

#include "core/GameTypes.h"
#include "engine/scene/Node.h"

// The border pieces of one grid position, in a 99 x 99 cell centred on the node's origin; the
// board places the node at the cell's centre and scales it to the cell size. A mask holds the
// sides that part the playable area from a hole or, for a playable cell, from the board's edge.
// Every line is drawn by one position only, so neighbouring borders never overlap.
class CellBorder : public qz::Node {
  public:
    // The board's way to make one; null only when out of memory.
    static CellBorder* createWithInfo(Direction mask, bool isHole, bool hasRight,
                                      Direction rightMask, bool rightIsHole, bool hasBelow,
                                      Direction belowMask, bool belowIsHole);

    // The right and lower neighbours decide the joins and which cell draws a shared line;
    // without a neighbour (last column or row) pass false, 0 and true. Always true.
    bool initWithInfo(Direction mask, bool isHole, bool hasRight, Direction rightMask,
                      bool rightIsHole, bool hasBelow, Direction belowMask, bool belowIsHole);

    // A null name or a frame missing from the loaded sheets adds nothing; the frame cache reports
    // a missing frame on stderr.
    void addEdge(const char* frameName, float x, float y);

  protected:
    CellBorder() = default;
};
