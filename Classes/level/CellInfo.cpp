/*
 * Unpacks a cell's two decimal codes into separate fields, after first resetting the record to a
 * pass-through hole with no position.
 */
#include "level/CellInfo.h"

namespace {
enum CellKind { kPassThroughHole = 1, kBlockingHole = 2, kDropEntrance = 3, kDropBox = 4 };
}

CellInfo::CellInfo() {
    init();
}

void CellInfo::init() {
    row = -1;
    col = -1;
    isHole = true;
    passThrough = true;
    dropEnter = false;
    dropBox = false;
    portalEnterId = 0;
    portalExitId = 0;
    paperLevel = 0;
    iceLevel = 0;
    locked = false;
    candyId = 0;
    bombTime = 0;
    borderMask = 0;
    portalPartner = nullptr;
    needsSource = false;
}

void CellInfo::initWithValue(int cellRow, int cellCol, int cellCode, int candyCode) {
    init();
    row = cellRow;
    col = cellCol;

    int kind = cellCode % 10;
    isHole = kind == kPassThroughHole || kind == kBlockingHole;
    passThrough = kind != kBlockingHole;
    dropEnter = kind == kDropEntrance;
    dropBox = kind == kDropBox;
    if (!isHole) {
        // Code 12053 has kind 3 and portals 1205, so entrance 12 and exit 5.
        int portals = cellCode / 10;
        portalEnterId = portals / 100;
        portalExitId = portals % 100;
    }

    // Code 51712 has covers 7, giving paper 2 and ice 1; it is locked, holds candy 12 and has bomb
    // time 5.
    int covers = (candyCode / 100) % 10;
    paperLevel = covers / 3;
    iceLevel = covers % 3;
    locked = candyCode % 10000 > 999;
    candyId = candyCode % 100;
    bombTime = candyCode / 10000;
}
