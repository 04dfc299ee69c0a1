#include "board/Cell.h"

#include "board/Board.h"
#include "board/CandySprite.h"
#include "level/CellInfo.h"

Cell::~Cell() {
    releaseCovers();
}

void Cell::initWithInfo(CellInfo& info) {
    row = info.row;
    col = info.col;
    isHole = info.isHole;
    passThrough = info.passThrough;
    dropEnter = info.dropEnter;
    dropBox = info.dropBox;
    portalEnterId = info.portalEnterId;
    portalExitId = info.portalExitId;
    borderMask = info.borderMask;
    hasSource = info.needsSource;
    iceLevel = info.iceLevel;
    coverCount = info.iceLevel + (info.locked ? 1 : 0);
    portalPartner = nullptr;
    releaseCovers();
    board = nullptr;
    up = left = down = right = upLeft = upRight = nullptr;
}

CandySprite* Cell::getCandy() const {
    if (board == nullptr || row < 0 || row >= Board::kMaxRows || col < 0 ||
        col >= Board::kMaxCols) {
        return nullptr;
    }
    return board->candies[row][col];
}

void Cell::resetForMove() {
    plannedCandy = getCandy();
}

void Cell::releaseCovers() {
    for (CandySprite* cover : covers) {
        cover->release();
    }
    covers.clear();
}

// PLACEHOLDER: replaced by its owner.
void Cell::onCandyExplosion(ExplosionReason) {}
void Cell::onNeighborCandyExplosion() {}
void Cell::propagateToNeighbors() {}
