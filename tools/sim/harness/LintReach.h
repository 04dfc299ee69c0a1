#pragma once

class Level;

// Which playable cells a candy can ever reach, the way the refill moves candies: from the cells
// with a source, straight down through pass-through holes, from a portal entrance to its exit,
// and from the three cells above (straight and diagonal; diagonals never cross holes). Candies
// that block a cell for a while (cakes, chocolate, covers) are taken as cleared in the end; a
// chocolate source never moves, so its cell passes nothing on.
class LintReach {
  public:
    explicit LintReach(const Level& level);

    bool reached(int row, int col) const { return _reached[row][col]; }
    // A playable cell that holds a chocolate source for good: it never needs a refill.
    bool isPermanent(int row, int col) const;

  private:
    bool feeds(int row, int col) const;
    bool open(int row, int col) const;

    const Level& _level;
    bool _reached[10][9] = {};
};
