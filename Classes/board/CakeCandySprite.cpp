/*
 * A hit lowers a living cake's type by one and returns false; at the last stage the base class
 * handles the explosion.
 */
#include "board/CakeCandySprite.h"

#include "board/Board.h"
#include "level/Level.h"

bool CakeCandySprite::explode(ExplosionReason reason) {
    if (type == kCandyCakeLastStage) {
        return CandySprite::explode(reason);
    }
    if (!dead) {
        type = static_cast<CandyAndTargetID>(type - 1);
        updateImage();
        board->level->onCandyAcquired(type);
    }
    return false;
}

bool CakeCandySprite::isExplodableByNeighbor() {
    return true;
}
