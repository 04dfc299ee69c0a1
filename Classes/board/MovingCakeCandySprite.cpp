/*
 * The cake can move and also breaks when a side neighbour is matched.
 */
#include "board/MovingCakeCandySprite.h"

bool MovingCakeCandySprite::isMovable() {
    return true;
}

bool MovingCakeCandySprite::isExplodableByNeighbor() {
    return true;
}
