#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace qz {
class Sprite;
}  // namespace qz

class Board;

// The outline drawn around the group the hinted swap would make, one edge segment per side.
class GameHint : public qz::Node {
  public:
    static constexpr int kInitialSegments = 16;

    static GameHint* createWithBoard(Board* board);
    bool initWithBoard(Board* owner);
    // Lays the outline of a group centred on (row, col) with runs of the given lengths; the node
    // itself stays hidden.
    void prepare(int row, int col, int left, int right, int up, int down);

    Board* board = nullptr;
    int segmentCount = 0;
    std::vector<qz::Sprite*> segments;

  protected:
    GameHint() = default;
};
