#include "board/CandySprite.h"

// PLACEHOLDER: replaced by its owner.
void CandySprite::resetForMove() {}
bool CandySprite::startMove(Cell*) {
    return false;
}
