#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.
bool Board::canUseBooster(BoosterType) {
    return false;
}
bool Board::useBooster(BoosterType, CandySprite*) {
    return false;
}
void Board::showSelectedBoosters() {}
void Board::makeSelectedBoosters() {}
