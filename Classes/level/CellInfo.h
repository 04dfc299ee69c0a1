#pragma once

// The decoded description of one board cell, as the level file gives it plus what the level
// derives from its neighbours (border mask, portal partner, whether it needs a source).
class CellInfo {
  public:
    CellInfo();

    void init();
    void initWithValue(int cellRow, int cellCol, int cellCode, int candyCode);

    bool isPortalEntrance() const { return !isHole && portalEnterId > 0; }
    bool isPortalExit() const { return !isHole && portalExitId > 0; }

    int row;
    int col;
    bool isHole;
    bool passThrough;
    bool dropEnter;
    bool dropBox;
    int portalEnterId;
    int portalExitId;
    int paperLevel;
    int iceLevel;
    bool locked;
    int candyId;
    int bombTime;
    int borderMask;
    CellInfo* portalPartner;
    bool needsSource;
};

// A candy code of 99 leaves the playable cell empty.
constexpr int kCandyCodeEmptyCell = 99;
