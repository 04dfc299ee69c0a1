#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.
bool Board::explodeSpecialCandies(CandyList&, int) {
    return false;
}
bool Board::explodeFiveCandy(CandySprite*, CandySprite*, ExplosionReason, CandyList*, int,
                             ConvertTo) {
    return true;
}
