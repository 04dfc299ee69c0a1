/*
 * Counts each chocolate burst once, since dead is tested before the base sets it.
 */
#include "board/ChocolateCandySprite.h"

int ChocolateCandySprite::_burstCount = 0;

void ChocolateCandySprite::explodeSelf(bool silent) {
    if (!dead) {
        ++_burstCount;
    }
    CandySprite::explodeSelf(silent);
}

bool ChocolateCandySprite::isExplodableByNeighbor() {
    return true;
}
