/*
 * Lowers the cell's cover count, then lets CandySprite finish the explosion; a lock already dead
 * subtracts nothing.
 */
#include "board/WiredCandySprite.h"

#include "board/Cell.h"
#include "data/SoundManager.h"

bool WiredCandySprite::explode(ExplosionReason) {
    if (dead) {
        return false;
    }
    if (cell != nullptr) {
        --cell->coverCount;
    }
    SoundManager::playEffectSound(SoundManager::die_tile_lock);
    return CandySprite::explode(ExplosionReason::Matched);
}

bool WiredCandySprite::isFixed() {
    return true;
}
