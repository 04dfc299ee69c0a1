#pragma once

class Board;
class CandySprite;

// A board search's last answer (scores and ranks) with what it read of each cell, so that
// searching a board that has not changed since costs only a comparison: the swap search of the
// hint, then of a bot choosing its move; the search for lines, every frame a colour bomb's
// lightning keeps the board busy.
class BoardSearchMemo {
  public:
    static constexpr int kCells = 90;
    static constexpr int kEntries = 2 * kCells;

    // True, with the answer's `entries` scores and ranks copied out, when every cell reads as it
    // did at the last remember().
    bool recall(const Board& board, int* scores, int* ranks, int entries);
    // Keeps the answer for the board as recall() last read it.
    void remember(const int* scores, const int* ranks, int entries);

  private:
    // Everything a swap's or a cell's score depends on.
    struct CellState {
        const CandySprite* candy = nullptr;
        int type = 0;
        bool reserved = false;
        bool moving = false;
        bool movable = false;
        bool hole = true;
        int covers = 0;
        int ice = 0;

        bool operator==(const CellState& other) const;
    };

    bool _known = false;
    int _rows = 0;
    int _cols = 0;
    int _entries = 0;
    CellState _cells[kCells];
    CellState _read[kCells];
    int _scores[kEntries] = {};
    int _ranks[kEntries] = {};
};
