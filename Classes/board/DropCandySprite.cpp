/*
 * Ingredients can move, but CandySprite::explode refuses them with false.
 */
#include "board/DropCandySprite.h"

bool DropCandySprite::isExplodable() {
    return false;
}

bool DropCandySprite::isMovable() {
    return true;
}
