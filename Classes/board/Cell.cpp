/*
 * Keeps a cell's level data and routes explosions through its stack of covers. A hit on the candy
 * strikes the top cover; a matched candy also calls propagateToNeighbors, which reaches the four
 * side cells but no diagonals. Covers on the stack are retained, so removing one must also release
 * it.
 */
#include "board/Cell.h"

#include "board/Board.h"
#include "board/CandySprite.h"
#include "level/CellInfo.h"

namespace {

// A broken cover's own death takes it off its layer and back to its pool; the cell drops only
// its reference.
void hitTopCover(std::vector<CandySprite*>& covers, ExplosionReason reason) {
    CandySprite* top = covers.back();
    // False leaves the cover on the stack, as when two-layer ice thins to one.
    if (top->explode(reason)) {
        covers.pop_back();
        top->release();
    }
}

}  // namespace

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
    // Two ice layers under a lock give 3; paper is not counted.
    coverCount = info.iceLevel + (info.locked ? 1 : 0);
    portalPartner = nullptr;
    releaseCovers();
    board = nullptr;
    up = left = down = right = upLeft = upRight = nullptr;
}

CandySprite* Cell::getCandy() const {
    // initWithInfo clears board, so a cell reads as empty until the board sets it again.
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

void Cell::onCandyExplosion(ExplosionReason reason) {
    if (!covers.empty()) {
        hitTopCover(covers, reason);
    }
}

void Cell::onNeighborCandyExplosion() {
    if (!covers.empty() && covers.back()->isExplodableByNeighbor()) {
        hitTopCover(covers, ExplosionReason::Neighbor);
    }
    // Ice or a lock left after the hit shields the candy; paper does not.
    if (iceLevel > 0 || coverCount > 0) {
        return;
    }
    CandySprite* candy = getCandy();
    if (candy != nullptr && !candy->dead && candy->isExplodableByNeighbor()) {
        candy->explode(ExplosionReason::Neighbor);
    }
}

void Cell::propagateToNeighbors() {
    for (Cell* side : {up, left, down, right}) {
        if (side != nullptr) {
            side->onNeighborCandyExplosion();
        }
    }
}
