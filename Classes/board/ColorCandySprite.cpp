/*
 * Coloured candies can move, and their matched explosions reach the side cells.
 */
#include "board/ColorCandySprite.h"

bool ColorCandySprite::isMovable() {
    return true;
}

bool ColorCandySprite::isEffectiveToNeighbors() {
    return true;
}
