/*
 * Counts each pig not yet dead before the base class explodes it.
 */
#include "board/PigCandySprite.h"

int PigCandySprite::_burstCount = 0;

void PigCandySprite::explodeSelf(bool silent) {
    if (!dead) {
        ++_burstCount;
    }
    ColorCandySprite::explodeSelf(silent);
}
