/*
 * With isExplodable false, CandySprite::explode returns before touching the cell or the sprite.
 */
#include "board/ChocoSourceCandySprite.h"

bool ChocoSourceCandySprite::isExplodable() {
    return false;
}
