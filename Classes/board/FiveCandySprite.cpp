/*
 * The colour bomb can move, and its matched explosion reaches the side cells.
 */
#include "board/FiveCandySprite.h"

bool FiveCandySprite::isMovable() {
    return true;
}

bool FiveCandySprite::isEffectiveToNeighbors() {
    return true;
}
